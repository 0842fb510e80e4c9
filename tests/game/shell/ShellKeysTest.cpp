// The keyboard and the held ">>" button in a level: Enter presses the highlighted Continue on
// the win screen as a tap does; holding ">>" or Space hurries the game 4 times while the enemy
// has its turn and not while the player may aim; letting go returns to 1x.

#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/weapons/DamageAble.h"

namespace {

using engine::Key;

class ShellKeysTest : public shell_support::ShellFixture {};

TEST_F(ShellKeysTest, EnterPressesContinueOnTheWinScreen) {
    PlayToTheFirstAim();
    for (const auto& enemy : std::vector(registry().enemyCastleManager->characterBehaviors)) {
        enemy->damageAble->GetDamageMax();
    }
    ShootAVolley();
    ASSERT_TRUE(StepUntil(
        [] { return registry().winView->state() == engine::UIViewState::Visible; }, 30.0));
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("ContinueButton"));
    const int levels = shipped.assets->levelInformationSo.levelCount;
    Press(Key::Enter);
    EXPECT_EQ(shipped.assets->levelInformationSo.levelCount, levels + 1);
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Visible) << "the next level";
}

TEST_F(ShellKeysTest, HoldingFastForwardHurriesTheEnemysTurnOnly) {
    PlayToTheFirstAim();
    engine::Button& button = *ButtonNamed("FastForwardButton");
    const engine::Vector2 at = CentreOf(button.gameObject());
    input.PushPointerDown(at.x, at.y);
    Step(5);
    EXPECT_TRUE(button.held());
    EXPECT_EQ(engine::Time::speedUp(), 1.0f) << "the player's turn is not hurried";
    input.PushPointerUp(at.x, at.y);
    Step();

    ShootAVolley();
    input.PushPointerDown(at.x, at.y);
    ASSERT_TRUE(StepUntil([] { return engine::Time::speedUp() > 1.0f; }, 10.0))
        << "the volley and the enemy's turn are hurried";
    EXPECT_EQ(engine::Time::speedUp(), game::ShellManager::kFastForwardSpeed);
    input.PushPointerUp(at.x, at.y);
    Step(2);
    EXPECT_EQ(engine::Time::speedUp(), 1.0f) << "letting go returns to 1x";

    input.PushKeyDown(Key::Space);
    Step(2);
    EXPECT_EQ(engine::Time::speedUp(), game::ShellManager::kFastForwardSpeed);
    Press(Key::Escape);
    EXPECT_EQ(engine::Time::speedUp(), 1.0f) << "not while paused";
    Press(Key::Escape);
    EXPECT_EQ(engine::Time::speedUp(), game::ShellManager::kFastForwardSpeed);
    input.PushKeyUp(Key::Space);
    Step(2);
    EXPECT_EQ(engine::Time::speedUp(), 1.0f);
}

}  // namespace
