// The shell's pages as a player reaches them: the title on start; Settings, Help and
// Statistics opened from it by a tap and closed by Back or Esc back to the title; the arrow
// keys and Enter doing what taps do; Continue leaving the title for the upgrade panel with
// Play, as the match began before there was a title; the first run's help once before the
// first aim; New game clearing the progress only.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameAssets.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/presentation/UiManager.h"
#include "game/shell/HelpView.h"
#include "game/shell/SettingsView.h"
#include "game/shell/StatisticsView.h"
#include "game/shell/TitleView.h"

namespace {

using engine::Key;

class ShellPagesTest : public shell_support::ShellFixture {};

TEST_F(ShellPagesTest, TheRunStartsAtTheTitleOverTheUpgradePanel) {
    Step(20);
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    EXPECT_EQ(shell().Top(), shell().titleView.Get());
    EXPECT_EQ(shell().titleView->continueLabel->text(), "Play") << "a first run";
    // The panel is there, but the title covers it: a tap on Play reaches the title.
    Tap("PlayButton");
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::Visible);
    EXPECT_TRUE(Shown(shell().titleView.Get()));
}

struct PageCase {
    const char* name;
    const char* openButton;
    const char* backButton;
    game::ShellPage* (*page)(game::ShellManager& shell);
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellPageCaseTest : public shell_support::ShellFixture,
                          public ::testing::WithParamInterface<PageCase> {};

TEST_P(ShellPageCaseTest, OpensFromTheTitleAndBackOrEscReturnsToIt) {
    const PageCase& c = GetParam();
    Step(20);
    for (const bool byEsc : {false, true}) {
        Tap(c.openButton);
        game::ShellPage* page = c.page(shell());
        EXPECT_TRUE(Shown(page)) << c.name;
        EXPECT_EQ(shell().Top(), page);
        EXPECT_FALSE(Shown(shell().titleView.Get())) << "only the top page shows";
        if (byEsc) {
            Press(Key::Escape);
        } else {
            Tap(c.backButton);
        }
        EXPECT_FALSE(Shown(page));
        EXPECT_TRUE(Shown(shell().titleView.Get()));
        EXPECT_EQ(shell().Top(), shell().titleView.Get());
    }
    // Esc on the title itself closes nothing.
    Press(Key::Escape);
    EXPECT_TRUE(Shown(shell().titleView.Get()));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShellPageCaseTest,
    ::testing::Values(
        PageCase{"Settings", "TitleSettingsButton", "SettingsBackButton",
                 [](game::ShellManager& s) -> game::ShellPage* { return s.settingsView.Get(); }},
        PageCase{"Help", "TitleHelpButton", "HelpBackButton",
                 [](game::ShellManager& s) -> game::ShellPage* { return s.helpView.Get(); }},
        PageCase{"Statistics", "TitleStatisticsButton", "StatisticsBackButton",
                 [](game::ShellManager& s) -> game::ShellPage* { return s.statisticsView.Get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellPagesTest, ArrowKeysAndEnterWorkTheTitleAsTapsDo) {
    Step(20);
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("TitleContinueButton"))
        << "the title's first button is ready for Enter";
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("UserLevelsButton")) << "next to the campaign";
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("TitleSettingsButton"));
    Press(Key::Enter);
    EXPECT_TRUE(Shown(shell().settingsView.Get()));
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("MasterVolumeDown"))
        << "the settings page's first button";
    Press(Key::Up);
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("SettingsBackButton")) << "around the top end";
    Press(Key::Space);
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    Press(Key::Up);
    EXPECT_EQ(navigator.highlighted(), ButtonNamed("QuitButton")) << "around the top end";
}

TEST_F(ShellPagesTest, ContinueLeavesTheTitleForTheUpgradePanelAndPlay) {
    Step(20);
    Tap("TitleContinueButton");
    EXPECT_EQ(shell().Top(), nullptr);
    EXPECT_FALSE(Shown(shell().titleView.Get()));
    Tap("PlayButton");
    EXPECT_EQ(registry().upgradeView->state(), engine::UIViewState::NotVisible) << "Play pressed";
    EXPECT_EQ(registry().vsView->state(), engine::UIViewState::Visible);
}

TEST_F(ShellPagesTest, QuitOnTheTitleAsksTheFrontEndToEndTheRun) {
    Step(20);
    EXPECT_FALSE(host.quitRequested());
    Tap("QuitButton");
    EXPECT_TRUE(host.quitRequested());
}

}  // namespace

namespace {

TEST_F(ShellPagesTest, TheFirstRunsHelpComesOnceBeforeTheFirstAim) {
    PlayToTheFirstAim();  // fails unless the help came, and was closed, before the first aim
    EXPECT_TRUE(engine::Prefs::HasKey(game::HelpView::kSeenKey));
    Press(Key::Escape);
    Tap("QuitToTitleButton");
    Tap("TitleContinueButton");
    Tap("PlayButton");
    ASSERT_TRUE(StepUntil([] { return PlayerMayAim(); }, 30.0));
    Step(30);
    EXPECT_EQ(shell().Top(), nullptr) << "not a second time";

    // A later run finds the key: no help either.
    shipped.assets->shellState = game::ShellState{};
    Press(Key::Escape);
    Tap("QuitToTitleButton");
    Tap("TitleContinueButton");
    Tap("PlayButton");
    ASSERT_TRUE(StepUntil([] { return PlayerMayAim(); }, 30.0));
    Step(30);
    EXPECT_EQ(shell().Top(), nullptr);
}

// The first run's help holds the level as the pause does: its clock and game time stand
// while the player reads, and closing the help goes straight back to the level.
TEST_F(ShellPagesTest, TheFirstRunsHelpHoldsTheLevelUntilItCloses) {
    Step(20);
    Tap("TitleContinueButton");
    Tap("PlayButton");
    ASSERT_TRUE(StepUntil([this] { return Shown(shell().helpView.Get()); }, 30.0));
    const int clock = registry().levelManager->levelTimeCalculator->timeCount;
    const double gameTime = engine::Time::timeAsDouble();
    StepSeconds(3.0);
    EXPECT_EQ(registry().levelManager->levelTimeCalculator->timeCount, clock);
    EXPECT_EQ(engine::Time::timeAsDouble(), gameTime);
    Tap("HelpBackButton");
    EXPECT_EQ(shell().Top(), nullptr) << "no pause menu left behind";
    EXPECT_FALSE(shell().paused());
    StepSeconds(2.2);
    EXPECT_GE(registry().levelManager->levelTimeCalculator->timeCount, clock + 1);
}

// A player who has played a while: three levels won, coins, one more castle part and one more
// archer bought, a setting and a statistic stored.
class ShellNewGameTest : public shell_support::ShellFixture {
protected:
    void SetUp() override {
        const game::GameAssets& assets = *shipped.assets;
        engine::Prefs::SetInt(assets.levelInformationSo.quellmoor_levelCount, 3);
        engine::Prefs::SetInt(assets.levelInformationSo.quellmoor_level, 3);
        engine::Prefs::SetInt(assets.coinSo.coinSaveName, 777);
        engine::Prefs::SetInt(assets.upgradeSo.castleUpgrade, 1);
        engine::Prefs::SetInt(assets.upgradeSo.armyUpgrade, 1);
        engine::Prefs::SetInt(assets.difficultySo.settingKey, 2);
        engine::Prefs::SetInt(kStatisticKey, 4);
        ShellFixture::SetUp();
    }
    static constexpr const char* kStatisticKey = "quellmoor_stat_levelsWon";
};

TEST_F(ShellNewGameTest, AsksThenClearsTheProgressAndKeepsSettingsAndStatistics) {
    Step(20);
    EXPECT_EQ(shell().titleView->continueLabel->text(), "Continue - level 4");
    const std::size_t partsBefore = registry().playerCastleManager->castleParts.size();
    Tap("NewGameButton");
    ASSERT_TRUE(Shown(shell().confirmView.Get()));
    Tap("ConfirmNoButton");
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    EXPECT_EQ(engine::Prefs::GetInt(shipped.assets->coinSo.coinSaveName), 777) << "No keeps all";

    Tap("NewGameButton");
    Tap("ConfirmYesButton");
    // The fresh game's scene stores its starting wallet and enemy health again at once.
    const game::GameAssets& assets = *shipped.assets;
    const std::map<std::string, int> fresh{
        {assets.coinSo.coinSaveName, game::CoinManager::kStartingCoins},
        {assets.enemyPowerSo.currentHealthString, assets.enemyPowerSo.startHealth}};
    for (const std::string& key : assets.ProgressKeys()) {
        const auto stored = fresh.find(key);
        if (stored == fresh.end()) {
            EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " = " << engine::Prefs::GetInt(key);
        } else {
            EXPECT_EQ(engine::Prefs::GetInt(key), stored->second) << key;
        }
    }
    EXPECT_EQ(engine::Prefs::GetInt(shipped.assets->difficultySo.settingKey), 2);
    EXPECT_EQ(engine::Prefs::GetInt(kStatisticKey), 4);
    EXPECT_TRUE(Shown(shell().titleView.Get())) << "back at the title";
    EXPECT_EQ(shell().titleView->continueLabel->text(), "Play");
    EXPECT_EQ(registry().playerCastleManager->castleParts.size(), partsBefore - 1)
        << "the castle is built again without the bought part";
    Tap("TitleContinueButton");
    EXPECT_EQ(registry().uiManager->levelCountText->text(), "1 LEVEL");
    EXPECT_NE(registry().coinText->text(), "777");
}

}  // namespace
