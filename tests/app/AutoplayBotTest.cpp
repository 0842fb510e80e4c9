// The bot in the shipped game: the drags it makes at the enemy's last archers.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/weapons/DamageAble.h"
#include "support/ShippedGame.h"

namespace {

constexpr int kFramesToAim = 60 * 30;  // upgrade panel, Play and the opening pan
constexpr int kFramesToFire = 60 * 5;

class AutoplayBotTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        engine::Random::InitState(1);
        engine::Screen::SetSize(1280, 720);
        // As in the autoplay command, the game's own log stays off the terminal.
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }

    // Lets the bot play until the player's first volley may be aimed.
    bool PlayToTheFirstAim(app::AutoplayBot& bot, app::SteppedSession& stepped) {
        for (int frame = 0; frame < kFramesToAim; ++frame) {
            bot.BeforeFrame();
            stepped.Step();
            if (game::GameReferenceManager::Instance && registry().levelManager->isPlayerInput) {
                return true;
            }
        }
        return false;
    }

    testing_support::ShippedAssets shipped;
};

// The first level, Meadow, with one archer of its storey left. A volley aims itself only when
// the preview touches that storey. The bot used to aim at the archer's body, and for the two
// archers towards the storey's far edge its flat curve passed over the storey: the volleys
// flew unaimed from every archer, and late levels took ten minutes of such misses.
TEST_P(AutoplayBotTest, PreviewOfItsDragTouchesThePartOfTheLastArcher) {
    ASSERT_NE(shipped.assets, nullptr);
    app::SteppedSession stepped(*shipped.assets);
    ASSERT_TRUE(stepped.session().loaded());
    app::AutoplayBot bot(stepped.session(), 1.0f, 1);
    ASSERT_TRUE(PlayToTheFirstAim(bot, stepped));
    auto& enemies = registry().enemyCastleManager->characterBehaviors;
    ASSERT_GT(enemies.size(), GetParam());
    const engine::Ref<game::CharacterBehavior> last = enemies[GetParam()];
    for (const auto& enemy : std::vector(enemies)) {
        if (enemy != last) {
            enemy->damageAble->GetDamageMax();
        }
    }
    ASSERT_EQ(enemies.size(), 1u);

    bool touched = false;
    int frame = 0;
    for (; frame < kFramesToFire && registry().levelManager->thrownArrows.empty(); ++frame) {
        bot.BeforeFrame();
        stepped.Step();
        // Between the release and the volley the preview's dots collect what they touch.
        touched = touched || !registry().trajectoryManager->castles.empty();
    }
    ASSERT_LT(frame, kFramesToFire) << "the bot never fired";
    EXPECT_TRUE(touched) << "the volley flew unaimed";
}

// Each archer of Meadow's storey in turn, from the near edge to the far one.
INSTANTIATE_TEST_SUITE_P(Meadow, AutoplayBotTest, ::testing::Values(0u, 1u, 2u));

}  // namespace
