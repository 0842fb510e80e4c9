// A whole level of the game scene as a player plays it with the pointer: the upgrade panel,
// Play, the opening pan, turns until a result screen, then Continue or Restart. Every label and
// view on the way reads what the game says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeButton.h"
#include "game/match/LevelInformationSo.h"

namespace {

using engine::UIViewState;

class WholeLevelTest : public aiming_support::LiveSceneFixture {
protected:
    static bool Shown(const engine::UIView& view) {
        return view.state() == UIViewState::Visible || view.state() == UIViewState::Showing;
    }
    static bool LevelOver() { return Shown(*registry().winView) || Shown(*registry().lostView); }

    // Shoots at the enemy castle at each player turn until a result screen shows.
    void PlayToTheEnd() {
        for (int turn = 0; turn < 40 && !LevelOver(); ++turn) {
            ASSERT_TRUE(StepUntil([] { return PlayerMayAim() || LevelOver(); }, 60.0))
                << "turn " << turn << " never came";
            if (LevelOver()) {
                return;
            }
            EXPECT_FALSE(Shown(*registry().showInfoUiView)) << "the shot panel waits for a drag";
            Shoot(15.0f, trajectory().maxForce * 0.85f);  // its preview meets the enemy castle
            EXPECT_EQ(aiming().playTurn, game::PlayTurn::EnemyTurn) << "the release counted";
        }
        ASSERT_TRUE(StepUntil(LevelOver, 60.0)) << "no result after 40 turns";
    }

    std::string Label(const engine::Ref<engine::Text>& text) { return text->text(); }
};

TEST_F(WholeLevelTest, UpgradePanelPlayTurnsResultAndTheNextLevel) {
    game::GameReferenceManager& r = registry();
    // Before Play.
    EXPECT_EQ(r.upgradeView->state(), UIViewState::Visible);
    EXPECT_FALSE(Shown(*r.vsView));
    EXPECT_EQ(Label(r.uiManager->levelCountText), "1 LEVEL");
    EXPECT_EQ(Label(r.coinText), "200") << "a first run's wallet";
    std::vector<game::UpgradeButton*> upgrades;
    host.FindObjectsOfType(upgrades);
    EXPECT_EQ(upgrades.size(), 3u) << "Army, Gear and Castle on the panel";
    Step(70);

    Tap("PlayButton");
    Step();
    EXPECT_EQ(r.upgradeView->state(), UIViewState::Hiding);
    EXPECT_TRUE(Shown(*r.vsView));
    ASSERT_TRUE(StepUntil(PlayerMayAim, 20.0)) << "the pan ends with the player's turn";
    const std::size_t enemies = r.enemyCastleManager->characterBehaviors.size();
    EXPECT_EQ(Label(r.enemyAmountText), std::to_string(enemies));
    EXPECT_EQ(Label(r.playerAmountText),
              std::to_string(r.playerCastleManager->characterBehaviors.size()));

    PlayToTheEnd();
    ASSERT_TRUE(LevelOver());
    const int earned = r.coinManager->collectedCoin;
    const int level = assets->levelInformationSo.currentLevel;
    Step(60);  // the screen settles
    if (Shown(*r.winView)) {
        EXPECT_EQ(Label(r.enemyAmountText), "0");
        EXPECT_EQ(Label(r.winCoinText), "+" + std::to_string(earned));
        EXPECT_GT(earned, 0) << "coins for the kills";
        Tap("ContinueButton");
        Step(3);
        EXPECT_EQ(assets->levelInformationSo.currentLevel, level + 1);
        EXPECT_EQ(Label(registry().uiManager->levelCountText), "2 LEVEL");
    } else {
        EXPECT_EQ(Label(r.playerAmountText), "0");
        EXPECT_EQ(Label(r.lostCoinText), "+" + std::to_string(earned));
        Tap("RestartButton");
        Step(3);
        EXPECT_EQ(assets->levelInformationSo.currentLevel, level);
        EXPECT_EQ(Label(registry().uiManager->levelCountText), "1 LEVEL");
    }
    // The reloaded scene starts at the upgrade panel with the wallet the level left.
    EXPECT_EQ(registry().upgradeView->state(), UIViewState::Visible);
    EXPECT_EQ(Label(registry().coinText), std::to_string(assets->coinSo.totalNumberOfCoin));
    EXPECT_EQ(assets->coinSo.totalNumberOfCoin, 200 + earned);
}

}  // namespace
