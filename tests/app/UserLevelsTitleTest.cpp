// "Your levels" on the title, filled from the data folder's levels/ as the window fills it: the
// files listed by their layouts' names, a damaged one with its problem; one chosen is played on
// a progress of its own, and its result (or Quit to title) leads back to the title on the
// player's progress and campaign.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/UserLevelFiles.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/GameManager.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/ShellFixture.h"
#include "game/shell/StatisticsStore.h"
#include "game/shell/TitleView.h"
#include "game/shell/UserLevelsView.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Meadow() {
    std::ifstream in(fs::path(QUELLMOOR_SOURCE_ASSETS) / "levels" / "01-meadow.json");
    return json::parse(in);
}

// The meadow under another name, with `archers` of its three archers.
json Named(const std::string& name, int archers) {
    json layout = Meadow();
    layout["name"] = name;
    // A reference into `layout`, so that erasing from the slots changes the copy that is returned.
    json& slots = layout["enemyCastle"]["parts"][0]["slots"];
    // Only the archers are taken out and the slots stay: with `archers` 2 just slot 2 is emptied,
    // with 3 none is.
    for (int slot = archers; slot < 3; ++slot) {
        slots[static_cast<std::size_t>(slot)].erase("archer");
    }
    return layout;
}

// Runs the shipped game on a temporary data folder, with the title's list of user levels hooked up
// to it. The numbers stored in `SetUp` stand for the player's progress, which `PlayersStoreIsBack`
// looks for again after a level.
class UserLevelsTitleTest : public shell_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The shell state holds a plain pointer to a member of this fixture, so `TearDown` clears
        // it before the base class takes its own things down.
        shipped.assets->shellState.userLevels = &userLevels;
        fs::create_directories(levels);
        // The player's own progress: four levels won, some coins, statistics.
        store.SetInt("quellmoor_levelCount", 4);
        store.SetInt("quellmoor_level", 4);
        store.SetInt(shipped.assets->coinSo.coinSaveName, 123);
    }
    void TearDown() override {
        shipped.assets->shellState.userLevels = nullptr;
        ShellFixture::TearDown();
    }

    void WriteLevel(const std::string& file, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the game reads it.
        std::ofstream(levels / file, std::ios::binary) << text;
    }
    std::string TextOf(const std::string& element) {
        std::vector<engine::Text*> texts;
        host.FindObjectsOfType(texts, true);
        for (engine::Text* text : texts) {
            if (text->gameObject().name == element) {
                return text->text();
            }
        }
        // A missing element gives a text of its own rather than an empty one, so it cannot pass
        // for an empty problem, and a failed check names it.
        return "no " + element;
    }
    int EnemyArchers() {
        return static_cast<int>(registry().enemyCastleManager->characterBehaviors.size());
    }
    // The level's Play, then a win as the turn start finds it: the result screen.
    void Win() {
        Tap("PlayButton");
        // The level is given time to start before the win, and the 90 steps after it let the
        // result screen come up.
        Step(30);
        game::GameManager::Instance->PlayerWin();
        Step(90);
    }
    bool EndlessNoticeShown() {
        const auto* notice = host.FindObjectOfType<game::EndlessModeNotice>();
        // A missing object counts as not shown, at each stage from the component to its notice.
        return notice != nullptr && notice->notice && notice->notice->activeSelf();
    }
    // Checks that the player's store is the installed one again and that it still holds the values
    // from `SetUp`.
    bool PlayersStoreIsBack() {
        return engine::Prefs::Installed() == &store && store.GetInt("quellmoor_levelCount") == 4 &&
               store.GetInt("quellmoor_level") == 4 &&
               store.GetInt(shipped.assets->coinSo.coinSaveName) == 123;
    }

    engine::PreferenceStore& store = shipped.store;
    // `levels` and `userLevels` are built from `data`, so it has to stay declared before them.
    const fs::path data = shipped.folder.path();
    const fs::path levels = data / "levels";
    app::UserLevelFiles userLevels{*shipped.assets, data};
};

TEST_F(UserLevelsTitleTest, ListsTheFilesByNameAndADamagedOneWithItsProblem) {
    WriteLevel("a.json", Named("Two Archers", 2).dump());
    WriteLevel("b.json", "{\"name\": ");
    // A file that is not `.json` is passed over: the note counts 2 levels, the damaged one among
    // them, and there is no third row.
    WriteLevel("notes.txt", "not a level");
    Step(20);
    Tap("UserLevelsButton");
    ASSERT_TRUE(Shown(shell().userLevelsView.Get()));
    EXPECT_EQ(TextOf("UserLevelName0"), "Two Archers");
    EXPECT_EQ(TextOf("UserLevelProblem0"), "");
    EXPECT_EQ(TextOf("UserLevelName1"), "b.json");
    EXPECT_EQ(TextOf("UserLevelProblem1"), "is not valid JSON");
    EXPECT_EQ(TextOf("UserLevelsNote"), "2 levels");
    EXPECT_TRUE(ButtonNamed("UserLevelButton0")->interactable);
    EXPECT_FALSE(ButtonNamed("UserLevelButton1")->interactable) << "not playable";
    EXPECT_EQ(ButtonNamed("UserLevelButton2"), nullptr) << "a row without a level is off";

    // The button is off, but `PlayRow` can be called without it, so it has to refuse a damaged
    // level by itself.
    shell().userLevelsView->PlayRow(1);  // as the key or a tap would, if it took one
    Step(5);
    EXPECT_TRUE(Shown(shell().userLevelsView.Get())) << "the damaged level is not played";
    EXPECT_FALSE(userLevels.playing());
    Tap("UserLevelsBackButton");
    EXPECT_TRUE(Shown(shell().titleView.Get()));
}

TEST_F(UserLevelsTitleTest, NoFolderYetSaysHowToMakeOne) {
    // `SetUp` made the folder; without it the title must explain itself and must not create it.
    fs::remove_all(levels);
    Step(20);
    Tap("UserLevelsButton");
    EXPECT_EQ(TextOf("UserLevelsNote").rfind("No levels of your own yet", 0), 0u);
    EXPECT_EQ(ButtonNamed("UserLevelButton0"), nullptr);
    EXPECT_FALSE(fs::exists(levels)) << "listing makes no folder";
}

TEST_F(UserLevelsTitleTest, ALevelChosenIsPlayedOnItsOwnProgressAndItsResultLeadsBackToTheTitle) {
    WriteLevel("two.json", Named("Two Archers", 2).dump());
    // Read while the player's store is installed, to be compared once that store is back.
    const int statisticsWonBefore = game::StatisticsStore::Load().levelsWon;
    Step(20);
    Tap("UserLevelsButton");
    Tap("UserLevelButton0");
    Step(10);
    ASSERT_TRUE(userLevels.playing());
    EXPECT_EQ(shell().Top(), nullptr) << "straight into the level, no title";
    EXPECT_NE(engine::Prefs::Installed(), &store) << "a progress of its own";
    // The player's own count is 4, so 0 shows that the level runs on the fresh progress.
    EXPECT_EQ(shipped.assets->levelInformationSo.levelCount, 0) << "from level 1";
    EXPECT_EQ(EnemyArchers(), 2) << "the chosen layout";

    Win();
    EXPECT_FALSE(EndlessNoticeShown()) << "one layout is no castle set conquered";
    Tap("ContinueButton");
    Step(10);
    EXPECT_FALSE(userLevels.playing());
    EXPECT_TRUE(Shown(shell().titleView.Get())) << "back at the title";
    EXPECT_TRUE(PlayersStoreIsBack()) << "the player's progress untouched";
    EXPECT_EQ(game::StatisticsStore::Load().levelsWon, statisticsWonBefore)
        << "the level's statistics stay with its progress";
    ASSERT_EQ(shipped.assets->layouts.size(),
              shipped.assets->levelInformationSo.levelReferences.size());
    EXPECT_GT(shipped.assets->layouts.size(), 1u) << "the campaign again";
    // `levelCount` is the number of levels won and also the index of the next layout: 4 won means
    // `layouts[4]`, the fifth level.
    EXPECT_EQ(shipped.assets->levelInformationSo.levelCount, 4);
    EXPECT_EQ(EnemyArchers(), shipped.assets->layouts[4].ArcherCount()) << "the player's level 5";
}

// A restart must stay on the chosen level and its temporary progress; only quitting to the title
// gives the player's progress back.
TEST_F(UserLevelsTitleTest, QuitToTitleLeavesTheLevelAndRestartPlaysItAgain) {
    WriteLevel("two.json", Named("Two Archers", 2).dump());
    Step(20);
    Tap("UserLevelsButton");
    Tap("UserLevelButton0");
    Tap("PlayButton");
    Step(30);
    Press(engine::Key::Escape);
    Tap("RestartLevelButton");
    Tap("ConfirmYesButton");
    Step(10);
    EXPECT_TRUE(userLevels.playing()) << "a restart stays with the level";
    EXPECT_EQ(EnemyArchers(), 2);
    Tap("PlayButton");
    Step(30);
    Press(engine::Key::Escape);
    Tap("QuitToTitleButton");
    Step(10);
    EXPECT_FALSE(userLevels.playing());
    EXPECT_TRUE(Shown(shell().titleView.Get()));
    EXPECT_TRUE(PlayersStoreIsBack());
}

// Eight levels make a page of six and a page of two. Rows are numbered anew on each page, so row 1
// on the second page is level 6 + 1 = 7.
TEST_F(UserLevelsTitleTest, PagesOfSixAndTheRowChosenOnTheSecond) {
    for (int i = 0; i < 8; ++i) {
        WriteLevel("level-" + std::to_string(i) + ".json",
                   Named("Level " + std::to_string(i), 1 + i % 3).dump());
    }
    Step(20);
    Tap("UserLevelsButton");
    EXPECT_EQ(TextOf("UserLevelsNote"), "Levels 1 to 6 of 8");
    EXPECT_EQ(TextOf("UserLevelName5"), "Level 5");
    Tap("UserLevelsNextButton");
    EXPECT_EQ(TextOf("UserLevelsNote"), "Levels 7 to 8 of 8");
    EXPECT_EQ(TextOf("UserLevelName0"), "Level 6");
    EXPECT_EQ(ButtonNamed("UserLevelButton2"), nullptr);
    // There is no third page, so Next must neither go past the end nor wrap to the first.
    Tap("UserLevelsNextButton");
    EXPECT_EQ(TextOf("UserLevelsNote"), "Levels 7 to 8 of 8") << "the last page stays";
    Tap("UserLevelButton1");
    Step(10);
    ASSERT_TRUE(userLevels.playing());
    // While a user level is played, its layout is found at the front of the campaign's list.
    EXPECT_EQ(shipped.assets->layouts.front().name, "Level 7");
    // Level 7 was written with 1 + 7 % 3 = 2 archers, so the count confirms the layout in play and
    // not just its name.
    EXPECT_EQ(EnemyArchers(), 1 + 7 % 3);
}

TEST(UserLevelFilesTest, ProblemTextDropsTheFileAndCountsTheRest) {
    const fs::path file = "/data/levels/a.json";
    EXPECT_EQ(app::UserLevelFiles::ProblemText(file, {}), "");
    EXPECT_EQ(app::UserLevelFiles::ProblemText(file, {"/data/levels/a.json: is not valid JSON"}),
              "is not valid JSON");
    // Only the first problem is shown, and only its leading path goes; the colons inside it stay.
    // The other two are counted whatever they say, even the bare "x".
    EXPECT_EQ(
        app::UserLevelFiles::ProblemText(
            file, {"/data/levels/a.json: field \"name\": expected a non-empty string: missing",
                   "/data/levels/a.json: field \"position\": expected [x, y, z]", "x"}),
        "field \"name\": expected a non-empty string: missing (and 2 more)");
}

}  // namespace
