// The HUD texts, bars and result screens that the match flow writes, in the real game scene.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

class UiManagerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::Prefs::Install(&store);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        ASSERT_NE(assets, nullptr);
        game::GameScene::Register(host, *assets);
        host.LoadSceneImmediately(std::string(game::GameScene::kName));
        Step();
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    game::UiManager& ui() { return *registry().uiManager; }

    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    std::unique_ptr<game::GameAssets> assets;
};

TEST_F(UiManagerTest, LevelTitleShowsTheNextLevelNumber) {
    EXPECT_EQ(ui().levelCountText->text(), "1 LEVEL") << "written on the driver's first frame";
    ui().UpdateLevelText(4);
    EXPECT_EQ(ui().levelCountText->text(), "5 LEVEL");
}

TEST_F(UiManagerTest, ArmyLabelAtOnceAndBarAfterOneSecond) {
    registry().levelManager->playerAmountPercentage = 1.0f / 6.0f;
    ui().UpdatePlayerAmountInfo(3);
    EXPECT_EQ(registry().playerAmountText->text(), "3");
    Step(25);
    EXPECT_GT(registry().playerFillImage->fillAmount(), 0.5f) << "still moving half-way";
    Step(26);
    EXPECT_FLOAT_EQ(registry().playerFillImage->fillAmount(), 0.5f);
}

TEST_F(UiManagerTest, ResultScreensShowTheLevelCoins) {
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::NotVisible);
    registry().coinManager->collectedCoin = 35;
    ui().OnGameWinResponse();
    EXPECT_EQ(registry().winCoinText->text(), "+35");
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::Showing);
    Step(30);
    EXPECT_EQ(registry().winView->state(), engine::UIViewState::Visible);
    registry().coinManager->collectedCoin = 0;
    ui().OnGameLostResponse();
    EXPECT_EQ(registry().lostCoinText->text(), "+0");
    EXPECT_NE(registry().lostView->state(), engine::UIViewState::NotVisible);
}

}  // namespace
