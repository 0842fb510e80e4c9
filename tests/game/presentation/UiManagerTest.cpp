// The HUD texts, bars and result screens that the match flow writes, in the real game scene.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/PowerUpsButtonManager.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"

namespace {

// Loads the game scene and runs one step before each test, so start-up code that waits for the
// first frame has already run. registry() goes through a static Instance pointer, so it can be
// used only once SetUp has loaded the scene.
class UiManagerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise
        // dereference registry pointers that were not set up.
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }
    // The time scale is global and the chest pop-up sets it to 0. Resetting it here keeps a test
    // that stops before the claim from freezing the tests after it.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    game::UiManager& ui() { return *registry().uiManager; }

    testing_support::ShippedAssets shipped;
    // References into shipped, which therefore has to be declared before them.
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
    engine::PreferenceStore& store = shipped.store;
};

TEST_F(UiManagerTest, LevelTitleShowsTheNextLevelNumber) {
    // The label is one above the zero-based level index: index 0 reads 1 and index 4 reads 5.
    EXPECT_EQ(ui().levelCountText->text(), "1 LEVEL") << "written on the driver's first frame";
    ui().UpdateLevelText(4);
    EXPECT_EQ(ui().levelCountText->text(), "5 LEVEL");
}

TEST_F(UiManagerTest, ArmyLabelAtOnceAndBarAfterOneSecond) {
    // The share of the bar that one soldier fills. With 1/6 each, the three soldiers passed below
    // come to 3 * 1/6 = 0.5, the fill expected at the end.
    registry().levelManager->playerAmountPercentage = 1.0f / 6.0f;
    ui().UpdatePlayerAmountInfo(3);
    EXPECT_EQ(registry().playerAmountText->text(), "3");
    Step(25);
    // The bar comes down to its target from above, so a value still over 0.5 shows that it moves
    // gradually instead of jumping.
    EXPECT_GT(registry().playerFillImage->fillAmount(), 0.5f) << "still moving half-way";
    Step(26);
    EXPECT_FLOAT_EQ(registry().playerFillImage->fillAmount(), 0.5f);
}

TEST_F(UiManagerTest, ResultScreensShowTheLevelCoins) {
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::NotVisible);
    // Set before the response is called, because the screen text is written from this value during
    // the call.
    registry().coinManager->collectedCoin = 35;
    ui().OnGameWinResponse();
    EXPECT_EQ(registry().winCoinText->text(), "+35");
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::Showing);
    Step(30);
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::Visible);
    registry().coinManager->collectedCoin = 0;
    ui().OnGameLostResponse();
    EXPECT_EQ(registry().lostCoinText->text(), "+0");
    // Accepts any state but NotVisible, so the check does not depend on how far the fade has come.
    EXPECT_NE(registry().lostView->state(), engine::UIViewState::NotVisible);
}

TEST_F(UiManagerTest, ReadoutsShowTruncatedNumbers) {
    ui().UpdateForceText(73.9f);
    EXPECT_EQ(registry().forceText->text(), "73%");
    // Tells truncation from rounding down: -0.5 becomes 0, where a floor would give -1. The result
    // also carries no minus sign.
    ui().UpdateForceText(-0.5f);
    EXPECT_EQ(registry().forceText->text(), "0%");
    ui().UpdateAngleText(44.99f);
    EXPECT_EQ(registry().angleText->text(), "44<sup>o</sup>");
    EXPECT_EQ(registry().angleText->PlainText(), "44o");
}

TEST_F(UiManagerTest, LastShotLineHiddenBeforeTheFirstShotAndShownAfter) {
    engine::GameObject& previousDots = *registry().trajectoryManager->dotsPreviousParent;
    ui().ShowShootInformation();
    EXPECT_EQ(registry().showInfoUiView->state(), engine::UIViewState::Showing);
    EXPECT_FALSE(registry().pastShootInfoObject->activeSelf());
    EXPECT_FALSE(previousDots.activeSelf());
    ui().HideShootInformation();
    // Lets the fade-out finish, so the second showing starts from a hidden view as the first one
    // did.
    Step(30);
    ASSERT_EQ(registry().showInfoUiView->state(), engine::UIViewState::NotVisible);

    game::LastShootInfo& last = registry().inputSystemManager->lastShootInfo;
    // This flag decides whether the line and the old dots appear. The numbers below only fill the
    // text.
    last.isFirstShoot = false;
    last.shootForcePercentage = 57;
    last.shootAngle = 30;
    ui().ShowShootInformation();
    EXPECT_EQ(registry().lastInputText->text(), "LAST: 57% 30<sup>o</sup>");
    EXPECT_TRUE(registry().pastShootInfoObject->activeSelf());
    EXPECT_TRUE(previousDots.activeSelf()) << "the previous shot's dots come with the line";
    ui().HideShootInformation();
    // Checked without a step in between: the dots and the line go off at once and do not wait for
    // the view to fade.
    EXPECT_FALSE(previousDots.activeSelf());
    EXPECT_FALSE(registry().pastShootInfoObject->activeSelf());
}

TEST_F(UiManagerTest, ChestPopUpStopsTimeUntilClaimWhichClosesIt) {
    // The pending reward is put in place by hand before the pop-up opens, standing in for the
    // chest that would have chosen it.
    registry().powerUpManager->currentPowerUpNumber = 2;
    registry().powerUpManager->currentPowerUpType = game::PowerUpType::Hammer;
    ui().ShowChestPowerUp(game::PowerUpType::Hammer);
    EXPECT_EQ(registry().chestPopUpIcon->sprite, registry().hammerSprite);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step(30);
    ASSERT_EQ(registry().chestPopView->state(), engine::UIViewState::Visible)
        << "the pop-up fades in in real time";
    engine::Transform* claim = registry().chestPopView->transform().Find("ClaimButton");
    ASSERT_NE(claim, nullptr);
    // Clicking the real button also tests that the scene connects it to the claim, which a direct
    // call would bypass.
    EXPECT_TRUE(claim->gameObject().GetComponent<engine::Button>()->Click());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(registry().chestPopView->state(), engine::UIViewState::Hiding);
    EXPECT_TRUE(registry().hammerPowerUp->gameObject().activeSelf()) << "the granted button";
    EXPECT_FALSE(registry().bombPowerUp->gameObject().activeSelf());
}

TEST_F(UiManagerTest, RestartKeepsTheLevelAndContinueAdvancesIt) {
    // Copied by value, since both buttons act on the asset this is read from.
    const int level = assets->levelInformationSo.currentLevel;
    ui().OnRestartButtonClicked();
    Step(2);
    EXPECT_EQ(assets->levelInformationSo.currentLevel, level);
    ui().OnContinueButtonClicked();
    Step(2);
    EXPECT_EQ(assets->levelInformationSo.currentLevel, level + 1);
    // registry() is asked again after the steps, so the check reads the instance current at that
    // moment and not a reference kept from before the buttons.
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Visible)
        << "the new level starts at the upgrade panel";
}

TEST_F(UiManagerTest, PlayHidesTheUpgradePanelAndTheBannerGoesByItself) {
    ui().OnPlayButtonClicked();
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Hiding);
    EXPECT_EQ(registry().vsView->state(), engine::UIViewState::Showing);
    Step(30);
    EXPECT_EQ(registry().vsView->state(), engine::UIViewState::Visible) << "it announces";
    // No call hides the banner. 180 steps in all are enough for it to fade in, stay and fade out.
    Step(150);
    EXPECT_EQ(registry().vsView->state(), engine::UIViewState::NotVisible) << "and goes";
}

}  // namespace
