// The game's sounds in the shipped scene, heard through an open sound service as a device
// would pull it: which sounds a volley starts and in what order, the loudest moment a level
// can make, and a pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/camera/Camera.h"
#include "engine/input/Key.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameAssets.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/presentation/SoundCueManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/ShellFixture.h"
#include "game/weapons/NormalArrow.h"

namespace {

using game::SoundCue;

constexpr int kFrameSamples = engine::kAudioSampleRate / 60;

class SoundCueTest : public shell_support::ShellFixture {
protected:
    SoundCueTest() { audio.SetOpen(true); }

    void SetUp() override {
        ShellFixture::SetUp();
        cues = host.FindObjectOfType<game::SoundCueManager>();
        ASSERT_NE(cues, nullptr);
        cues->CueStartedAction.Subscribe(this, [this](SoundCue cue) { started.push_back(cue); });
    }

    // Frames as the window runs them, each followed by a frame's worth of the mix.
    std::vector<float> Listen(int frames) {
        std::vector<float> mix(static_cast<std::size_t>(frames) * kFrameSamples * 2);
        for (int i = 0; i < frames; ++i) {
            Step();
            audio.Mix(mix.data() + static_cast<std::size_t>(i) * kFrameSamples * 2, kFrameSamples);
        }
        return mix;
    }

    static float Peak(const std::vector<float>& mix, std::size_t from = 0) {
        float peak = 0.0f;
        for (std::size_t i = from; i < mix.size(); ++i) {
            peak = std::max(peak, std::fabs(mix[i]));
        }
        return peak;
    }

    std::size_t Count(SoundCue cue) const {
        return static_cast<std::size_t>(std::count(started.begin(), started.end(), cue));
    }

    engine::AudioSystem audio{host};
    game::SoundCueManager* cues = nullptr;
    std::vector<SoundCue> started;
};

bool IsImpact(SoundCue cue) {
    return cue == SoundCue::HitStone || cue == SoundCue::HitWood || cue == SoundCue::HitGround ||
           cue == SoundCue::ArcherHurt || cue == SoundCue::ArcherFall || cue == SoundCue::Coins;
}

// The player's volley: a bow and a whoosh for each archer as the arrows leave, then only what
// the arrows do where they land, then the enemy's turn begins with its own cue; all of it is
// heard, below the limiter's ceiling.
TEST_F(SoundCueTest, AVolleyStartsItsSoundsInOrder) {
    PlayToTheFirstAim();
    EXPECT_GE(Count(SoundCue::UiClick), 3u) << "Continue, Play and Back each click";
    const std::size_t archers = registry().playerCastleManager->characterBehaviors.size();
    ASSERT_GT(archers, 0u);
    started.clear();
    ShootAVolley();
    std::vector<float> mix = Listen(10);
    const auto turnStarted = [this] { return Count(SoundCue::TurnChange) > 0; };
    for (int i = 0; i < 60 * 15 && !turnStarted(); ++i) {
        const std::vector<float> frame = Listen(1);
        mix.insert(mix.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(turnStarted());
    ASSERT_GE(started.size(), 2 * archers + 2);
    for (std::size_t i = 0; i < archers; ++i) {
        EXPECT_EQ(started[2 * i], SoundCue::BowRelease) << i;
        EXPECT_EQ(started[2 * i + 1], SoundCue::ArrowFlight) << i;
    }
    const auto turn = std::find(started.begin(), started.end(), SoundCue::TurnChange);
    EXPECT_TRUE(
        std::all_of(started.begin() + static_cast<std::ptrdiff_t>(2 * archers), turn, IsImpact));
    const auto landed = std::count_if(started.begin(), turn, [](SoundCue cue) {
        return cue == SoundCue::HitStone || cue == SoundCue::HitWood ||
               cue == SoundCue::HitGround || cue == SoundCue::ArcherHurt;
    });
    EXPECT_GE(landed, 1);
    EXPECT_GT(Peak(mix), 0.05f);
    EXPECT_LE(Peak(mix), engine::Limiter::kCeiling);
}

// The loudest moment a level can make: the largest army's arrows (forty at least) all
// striking stone in one step, while the volley's own sounds ring. The mix gets louder, never
// clipped.
TEST_F(SoundCueTest, TheLargestArmyHittingStoneAtOnceStaysBelowFullScale) {
    int largest = 40;
    for (const game::LevelLayout& layout : shipped.assets->layouts) {
        largest = std::max(largest, layout.ArcherCount());
    }
    PlayToTheFirstAim();
    ShootAVolley();
    ASSERT_TRUE(StepUntil([] { return !registry().levelManager->thrownArrows.empty(); }, 5.0));
    const engine::Ref<game::NormalArrow> arrow = registry().levelManager->thrownArrows.front();
    engine::GameObject* stone = nullptr;
    std::vector<engine::BoxCollider*> colliders;
    host.FindObjectsOfType(colliders);
    for (engine::BoxCollider* collider : colliders) {
        if (collider->gameObject().CompareTag("castlePart")) {
            stone = &collider->gameObject();
        }
    }
    ASSERT_NE(stone, nullptr);
    Listen(30);
    started.clear();
    game::LevelManager& level = *registry().levelManager;
    for (int i = 0; i < largest; ++i) {
        level.ArrowStuckAction.Invoke(*arrow, *stone);
    }
    const std::vector<float> mix = Listen(30);
    EXPECT_EQ(Count(SoundCue::HitStone), static_cast<std::size_t>(largest));
    EXPECT_LE(Peak(mix), engine::Limiter::kCeiling);
    EXPECT_GT(Peak(mix), 0.5f);
}

// A pause stops the game's sounds where they are (only the ambience and the menu's clicks go
// on, and the ambience is turned off here); Resume brings them back.
TEST_F(SoundCueTest, PauseSilencesTheGameUntilResume) {
    game::GameSettings::Instance->Set(game::Setting::AmbienceVolume, 0);
    PlayToTheFirstAim();
    ShootAVolley();
    EXPECT_GT(Peak(Listen(6)), 0.05f) << "the volley is heard";
    input.PushKeyDown(engine::Key::Escape);
    input.PushKeyUp(engine::Key::Escape);
    const std::vector<float> paused = Listen(60);
    ASSERT_TRUE(shell().paused());
    EXPECT_EQ(Peak(paused, paused.size() / 2), 0.0f);
    const std::size_t before = started.size();
    Listen(120);
    EXPECT_EQ(started.size(), before) << "nothing starts while the game stands";
    input.PushKeyDown(engine::Key::Escape);
    input.PushKeyUp(engine::Key::Escape);
    const std::vector<float> resumed = Listen(30);
    ASSERT_FALSE(shell().paused());
    EXPECT_GT(Peak(resumed), 0.01f);
}

// The pan follows the screen: a point at the left quarter sounds from the left, one at the
// right quarter from the right, the middle from the middle.
TEST_F(SoundCueTest, PansByTheSourcesPlaceOnTheScreen) {
    const engine::Camera& camera = *engine::Camera::main();
    const auto at = [&camera](float share) {
        return game::SoundCueManager::PanOf(camera.ScreenToWorldPoint(
            {share * static_cast<float>(engine::Screen::width()),
             0.5f * static_cast<float>(engine::Screen::height()), 10.0f}));
    };
    EXPECT_NEAR(at(0.25f), -0.4f, 0.02f);
    EXPECT_NEAR(at(0.5f), 0.0f, 0.02f);
    EXPECT_NEAR(at(0.75f), 0.4f, 0.02f);
    EXPECT_NEAR(at(3.0f), 0.8f, 1e-5f) << "off the screen: at the side, never in one ear";
}

}  // namespace
