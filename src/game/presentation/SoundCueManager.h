#pragma once
// The game's sounds in one place: which event of the match starts which sound, where on
// the screen it sounds from, and the buses' gains from the player's settings.
//
//   projectile launched      bow release and a whoosh of flight
//   projectile stopped       a thud by what it met: stone (castle parts), the ground, wood
//                            (platforms, chests, anything else); an archer hit is heard as
//                            the archer's hurt sound instead
//   archer hurt / killed     hurt / fall
//   power-up exploded        explosion           balloon burst    balloon pop
//   chest opened             chest               coins awarded    coins
//   upgrade bought           upgrade             any button       UI click
//   turn started (the first  turn change         level won/lost   victory / defeat stinger
//   with the match)
//   and under it all, the ambience loop.
//
// Every sound pans by its source's place on the screen; each start picks another variant of
// the sound than the last one did. The world's sounds play in game time, the menus', the
// stingers' and the chest's in real time (SoundCueFollowsGameTime). Made with each scene
// load; its subscriptions go with it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/presentation/SoundCue.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class GameReferenceManager;
class GameSettings;
class SoundBank;

class SoundCueManager : public engine::Component {
public:
    const SoundBank* soundBank = nullptr;  // the assets' sounds; they outlive the scene
    // Each sound the game starts, heard or not (without a device nothing is heard).
    engine::Event<SoundCue> CueStartedAction;

    void Start() override;
    void OnDestroy() override;

    // Starts `cue` panned by where `source` shows on the screen; a source off the screen or
    // without a camera sounds from the middle.
    void Play(SoundCue cue, std::optional<engine::Vector3> source = std::nullopt);
    // The pan of a world position: -1 at the screen's left edge, 1 at its right.
    static float PanOf(const engine::Vector3& position);
    // The gain of a volume setting (0..100): its square, so each step sounds alike.
    static float GainOfVolume(int volume);

    void ApplyVolumes();

private:
    void SubscribeToMatch();
    void SubscribeToButtons();
    void Unsubscribe();
    int NextVariant(SoundCue cue);
    void OnArrowStuck(const engine::Vector3& position, const engine::GameObject& hit);

    std::vector<engine::Ref<engine::Button>> buttons_;
    engine::Ref<GameSettings> settings_;
    engine::Ref<GameReferenceManager> registry_;
    engine::VoiceId ambience_ = engine::kNoVoice;
    std::array<int, kSoundCueCount> lastVariant_{};
    std::uint32_t variantState_ = 0x2545F491u;
};

}  // namespace game
