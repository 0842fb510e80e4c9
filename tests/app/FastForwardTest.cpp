// Fast-forward hurries only the waiting: the same seeded level, played by the bot from the
// title, once as it is and once with Space held down from Play on, ends with the same result,
// the same volleys and the same survivors, in fewer frames. The bot passes the title and the
// first run's help through the UI as a player does. A session left unattended (nothing draws
// it, no keyboard drives it, as autoplay runs) plays that level frame for frame as one that is
// watched.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIView.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/weapons/DamageAble.h"
#include "support/ShippedGame.h"

namespace {

constexpr int kMostFrames = 60 * 60 * 8;

struct LevelResult {
    bool won = false;
    int volleys = 0;
    int playersLeft = 0;
    int enemiesLeft = 0;
    int coins = 0;
    int frames = 0;
    std::size_t particlesSeen = 0;  // the most alive at once, looked at now and then
};

std::size_t ParticlesAlive(const engine::SceneHost& host) {
    std::vector<engine::ParticleSystem*> systems;
    host.FindObjectsOfType(systems);
    std::size_t alive = 0;
    for (const engine::ParticleSystem* system : systems) {
        alive += system->particles().size();
    }
    return alive;
}

int Living(const std::vector<engine::Ref<game::CharacterBehavior>>& side) {
    int living = 0;
    for (const auto& archer : side) {
        living += archer->damageAble->isDeath ? 0 : 1;
    }
    return living;
}

class FastForwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // The first level from a run's start, to its result screen.
    LevelResult PlayTheFirstLevel(bool holdSpace, bool unattended = false) {
        testing_support::ShippedAssets shipped;
        shipped.assets->shellState = game::ShellState{};
        engine::Random::InitState(7);
        app::SteppedSession stepped(*shipped.assets);
        EXPECT_TRUE(stepped.session().loaded());
        if (unattended) {
            stepped.session().SetUnattended();
        }
        app::AutoplayBot bot(stepped.session(), 1.0f, 7);
        LevelResult result;
        bool held = false;
        for (; result.frames < kMostFrames; ++result.frames) {
            auto& registry = *game::GameReferenceManager::Instance;
            if (registry.winView->state() == engine::UIViewState::Visible ||
                registry.lostView->state() == engine::UIViewState::Visible) {
                result.won = game::GameManager::Instance->isPlayerWin;
                result.playersLeft = Living(registry.playerCastleManager->characterBehaviors);
                result.enemiesLeft = Living(registry.enemyCastleManager->characterBehaviors);
                result.coins = registry.coinManager->collectedCoin;
                break;
            }
            if (holdSpace && !held &&
                registry.upgradeView->state() == engine::UIViewState::NotVisible) {
                stepped.session().input().PushKeyDown(engine::Key::Space);
                held = true;
            }
            bot.BeforeFrame();
            stepped.Step();
            sawSpeedUp_ = sawSpeedUp_ || engine::Time::speedUp() > 1.0f;
            if (result.frames % 8 == 0) {
                result.particlesSeen =
                    std::max(result.particlesSeen, ParticlesAlive(stepped.session().host()));
            }
        }
        result.volleys = bot.shotsFired();
        EXPECT_LT(result.frames, kMostFrames) << "the level ends";
        return result;
    }

    bool sawSpeedUp_ = false;
};

TEST_F(FastForwardTest, HoldingSpaceEndsTheLevelAsWithoutItInFewerFrames) {
    const LevelResult plain = PlayTheFirstLevel(false);
    EXPECT_FALSE(sawSpeedUp_);
    const LevelResult hurried = PlayTheFirstLevel(true);
    EXPECT_TRUE(sawSpeedUp_);
    EXPECT_EQ(hurried.won, plain.won);
    EXPECT_EQ(hurried.volleys, plain.volleys);
    EXPECT_EQ(hurried.playersLeft, plain.playersLeft);
    EXPECT_EQ(hurried.enemiesLeft, plain.enemiesLeft);
    EXPECT_EQ(hurried.coins, plain.coins);
    EXPECT_LT(hurried.frames, plain.frames * 3 / 4) << plain.frames;
}

TEST_F(FastForwardTest, AnUnattendedSessionPlaysTheLevelFrameForFrameAsAWatchedOne) {
    const LevelResult watched = PlayTheFirstLevel(false);
    const LevelResult unattended = PlayTheFirstLevel(false, true);
    EXPECT_EQ(unattended.won, watched.won);
    EXPECT_EQ(unattended.volleys, watched.volleys);
    EXPECT_EQ(unattended.playersLeft, watched.playersLeft);
    EXPECT_EQ(unattended.enemiesLeft, watched.enemiesLeft);
    EXPECT_EQ(unattended.coins, watched.coins);
    EXPECT_EQ(unattended.frames, watched.frames);
    EXPECT_GT(watched.particlesSeen, 0u) << "the hits burst into particles";
    EXPECT_EQ(unattended.particlesSeen, 0u) << "nobody sees them";
}

}  // namespace
