/*
 * Turns match events and button clicks into sounds. Start applies the volumes, subscribes a
 * handler to each event and starts the ambience loop; most handlers lead straight to Play, which
 * announces the cue, picks a variant and a pan and passes the clip to the audio system.
 * Subscriptions are keyed by this object, so whatever Start subscribes Unsubscribe must release.
 * Clips are passed by pointer, so the bank has to outlive the voices playing them.
 */
#include "game/presentation/SoundCueManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "game/castle/CharacterBehavior.h"
#include "game/economy/CoinManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/SoundBank.h"
#include "game/shell/GameSettings.h"
#include "game/weapons/NormalArrow.h"

namespace game {
namespace {

constexpr float kWidestPan = 0.8f;  // never quite in one ear

// Archers of both sides count, told apart from other objects by tag alone.
bool IsArcher(const engine::GameObject& object) {
    return object.CompareTag("Player") || object.CompareTag("Enemy");
}

engine::Vector3 PositionOf(const engine::Component& component) {
    return component.transform().position();
}

}  // namespace

void SoundCueManager::Start() {
    settings_ = GameSettings::Instance;
    if (settings_) {
        settings_->changed.Subscribe(this, [this](Setting setting) {
            // Other settings are ignored. Any of these four recomputes all the gains, so the
            // handler need not know which gain belongs to which setting.
            if (setting == Setting::MasterVolume || setting == Setting::EffectsVolume ||
                setting == Setting::AmbienceVolume || setting == Setting::Mute) {
                ApplyVolumes();
            }
        });
    }
    // Runs without a settings object too, on the default values, and before the loop starts, so
    // the ambience begins at the right level.
    ApplyVolumes();
    SubscribeToMatch();
    SubscribeToButtons();
    // A closed mix drops the request, so the loop is rendered only for one that plays it.
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio != nullptr && audio->open() && soundBank != nullptr) {
        // The voice is kept because a loop does not end by itself; OnDestroy needs it to stop the
        // sound. Variant 0 is the only one the ambience has.
        ambience_ = audio->Play({.clip = &soundBank->Clip(SoundCue::Ambience, 0),
                                 .bus = engine::AudioBus::Ambience,
                                 .loop = true,
                                 .gameTime = SoundCueFollowsGameTime(SoundCue::Ambience)});
    }
}

void SoundCueManager::OnDestroy() {
    Unsubscribe();
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        // If Start never began the loop, ambience_ still holds kNoVoice here.
        audio->Stop(ambience_);
    }
}

void SoundCueManager::SubscribeToMatch() {
    registry_ = GameReferenceManager::Instance;
    if (!registry_) {
        return;  // a scene without the match
    }
    GameReferenceManager& registry = *registry_;
    if (LevelManager* level = registry.levelManager.Get()) {
        level->ArrowThrownAction.Subscribe(this, [this](NormalArrow& arrow) {
            // One launch starts two cues from the same place: the string and the flight.
            Play(SoundCue::BowRelease, PositionOf(arrow));
            Play(SoundCue::ArrowFlight, PositionOf(arrow));
        });
        level->ArrowStuckAction.Subscribe(this,
                                          [this](NormalArrow& arrow, engine::GameObject& hit) {
                                              OnArrowStuck(PositionOf(arrow), hit);
                                          });
        level->ArcherHurtAction.Subscribe(this, [this](NormalArrow&, engine::GameObject& archer) {
            Play(SoundCue::ArcherHurt, archer.transform().position());
        });
        level->ArcherDeathAction.Subscribe(this, [this](CharacterBehavior& archer) {
            Play(SoundCue::ArcherFall, PositionOf(archer));
        });
        level->ExplosionAction.Subscribe(
            this, [this](NormalArrow& arrow) { Play(SoundCue::Explosion, PositionOf(arrow)); });
        level->BalloonBurstAction.Subscribe(this, [this](engine::GameObject& balloon) {
            Play(SoundCue::BalloonPop, balloon.transform().position());
        });
        level->ChestOpenedAction.Subscribe(this, [this](engine::GameObject& chest) {
            Play(SoundCue::ChestOpen, chest.transform().position());
        });
        level->TurnStartAction.Subscribe(this, [this](PlayTurn) { Play(SoundCue::TurnChange); });
    }
    if (CoinManager* coins = registry.coinManager.Get()) {
        coins->CoinAwardAction.Subscribe(this, [this] { Play(SoundCue::Coins); });
    }
    if (UpgradeManager* upgrades = registry.upgradeManager.Get()) {
        upgrades->UpgradeBoughtAction.Subscribe(this,
                                                [this](UpgradeType) { Play(SoundCue::Upgrade); });
    }
    if (GameManager* game = GameManager::Instance.Get()) {
        // The first turn starts with the match, the others at the turn sequencer.
        game->GameStartAction.Subscribe(this, [this] { Play(SoundCue::TurnChange); });
        game->PlayerWinAction.Subscribe(this, [this] { Play(SoundCue::Victory); });
        game->EnemyWinAction.Subscribe(this, [this] { Play(SoundCue::Defeat); });
    }
}

// Every button of the scene and of the menus, the hidden ones too: they are all made by now.
void SoundCueManager::SubscribeToButtons() {
    std::vector<engine::Button*> buttons;
    engine::SceneHost::Current().FindObjectsOfType(buttons, true);
    buttons_.reserve(buttons.size());
    for (engine::Button* button : buttons) {
        button->onClick.Subscribe(this, [this] { Play(SoundCue::UiClick); });
        // Kept as a Ref and not as a raw pointer, so that Unsubscribe can tell when a button has
        // been destroyed before this component.
        buttons_.emplace_back(*button);
    }
}

void SoundCueManager::Unsubscribe() {
    for (const engine::Ref<engine::Button>& button : buttons_) {
        if (button) {
            button->onClick.Unsubscribe(this);
        }
    }
    buttons_.clear();
    if (settings_) {
        settings_->changed.Unsubscribe(this);
    }
    // Reached through its own Instance and not through the registry, so it has to be handled
    // before the early return below; otherwise a scene without a registry would keep these three
    // subscriptions.
    if (GameManager* game = GameManager::Instance.Get()) {
        game->GameStartAction.Unsubscribe(this);
        game->PlayerWinAction.Unsubscribe(this);
        game->EnemyWinAction.Unsubscribe(this);
    }
    // The level's managers usually go in the same frame; whichever goes first, none calls
    // back into a destroyed cue manager.
    if (!registry_) {
        return;
    }
    if (LevelManager* level = registry_->levelManager.Get()) {
        level->ArrowThrownAction.Unsubscribe(this);
        level->ArrowStuckAction.Unsubscribe(this);
        level->ArcherHurtAction.Unsubscribe(this);
        level->ArcherDeathAction.Unsubscribe(this);
        level->ExplosionAction.Unsubscribe(this);
        level->BalloonBurstAction.Unsubscribe(this);
        level->ChestOpenedAction.Unsubscribe(this);
        level->TurnStartAction.Unsubscribe(this);
    }
    if (CoinManager* coins = registry_->coinManager.Get()) {
        coins->CoinAwardAction.Unsubscribe(this);
    }
    if (UpgradeManager* upgrades = registry_->upgradeManager.Get()) {
        upgrades->UpgradeBoughtAction.Unsubscribe(this);
    }
}

void SoundCueManager::OnArrowStuck(const engine::Vector3& position, const engine::GameObject& hit) {
    if (IsArcher(hit)) {
        return;  // the archer's hurt sound is the hit
    }
    // The layer is tested before the tag, so a castle part on the Ground layer would sound like
    // ground. Wood is the fallback for whatever matches neither test.
    if (hit.layer() == engine::Layers::NameToLayer("Ground")) {
        Play(SoundCue::HitGround, position);
    } else if (hit.CompareTag("castlePart")) {
        Play(SoundCue::HitStone, position);
    } else {
        Play(SoundCue::HitWood, position);
    }
}

void SoundCueManager::Play(SoundCue cue, std::optional<engine::Vector3> source) {
    // Comes before the audio checks, so subscribers are told of the cue even when nothing can be
    // played.
    if (CueStartedAction.HasSubscribers()) {
        CueStartedAction.Invoke(cue);
    }
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio == nullptr || !audio->open() || soundBank == nullptr) {
        return;
    }
    // NextVariant reads soundBank unchecked and so must stay behind the null test above. Cues that
    // are not played do not advance the choice of variants. Without a source the pan is 0, the
    // middle.
    audio->Play({.clip = &soundBank->Clip(cue, NextVariant(cue)),
                 .bus = SoundCueBus(cue),
                 .pan = source ? PanOf(*source) : 0.0f,
                 .gameTime = SoundCueFollowsGameTime(cue)});
}

float SoundCueManager::PanOf(const engine::Vector3& position) {
    const engine::Camera* camera = engine::Camera::main();
    const int width = engine::Screen::width();
    if (camera == nullptr || width <= 0) {
        return 0.0f;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(position);
    // A point behind a perspective camera projects mirrored, so its x would pan to the wrong side.
    if (screen.z <= 0.0f) {
        return 0.0f;  // behind the camera
    }
    // On a screen 1920 wide, x = 1440 gives 0.75 * 2 - 1 = 0.5 and a final pan of 0.4. A source at
    // x = 2400 gives 1.5, is held at 1 and ends at 0.8, so sources past an edge stay on that side.
    const float pan = screen.x / static_cast<float>(width) * 2.0f - 1.0f;
    return std::clamp(pan, -1.0f, 1.0f) * kWidestPan;
}

float SoundCueManager::GainOfVolume(int volume) {
    // Values outside 0 to 100 are clamped before squaring: 50 gives 0.25, 150 gives 1 and a
    // negative volume gives 0.
    const float share = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return share * share;
}

void SoundCueManager::ApplyVolumes() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    // Without a settings object each setting falls back to the default in its own row.
    const auto stored = [this](Setting setting) {
        return settings_ ? settings_->Get(setting) : GameSettings::RowOf(setting).defaultValue;
    };
    // Mute silences the master gain only. The bus gains are still set from their own settings, so
    // unmuting needs nothing more than another pass through here.
    const bool muted = stored(Setting::Mute) != 0;
    audio->SetMasterGain(muted ? 0.0f : GainOfVolume(stored(Setting::MasterVolume)));
    const float effects = GainOfVolume(stored(Setting::EffectsVolume));
    audio->SetBusGain(engine::AudioBus::Effects, effects);
    // The UI bus has no setting of its own and follows the effects volume.
    audio->SetBusGain(engine::AudioBus::Ui, effects);
    audio->SetBusGain(engine::AudioBus::Ambience, GainOfVolume(stored(Setting::AmbienceVolume)));
}

// Another variant than the cue's last, so that no two starts in a row sound the same.
int SoundCueManager::NextVariant(SoundCue cue) {
    const int count = soundBank->variants(cue);
    // Starts at 0 for each cue, so with several variants the first one played is never variant 0.
    int& last = lastVariant_[static_cast<std::size_t>(cue)];
    // With a single variant the modulo by count - 1 below would divide by zero; such a cue repeats
    // its only take.
    if (count > 1) {
        // A xorshift step turns a non-zero state into another non-zero one, so variantState_ must
        // never be set to zero, where it would stay.
        variantState_ ^= variantState_ << 13;
        variantState_ ^= variantState_ >> 17;
        variantState_ ^= variantState_ << 5;
        // The step is between 1 and count - 1, never a full turn, so it cannot land on the last
        // variant again. With 4 variants, last = 2 and a remainder of 1, the result is (2 + 1 + 1)
        // % 4 = 0.
        last =
            (last + 1 + static_cast<int>(variantState_ % static_cast<std::uint32_t>(count - 1))) %
            count;
    }
    return last;
}

}  // namespace game
