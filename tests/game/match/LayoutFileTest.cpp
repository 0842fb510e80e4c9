// One layout read on its own, from a file or from text, checked as the level list's layouts
// are; and a game whose every level is that one layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameAssets.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Variants of the meadow layout are made as JSON in memory and given to GameAssets, first to test
// the reader and then as the only level of a game. LayoutFileTest passes each case's text once
// through a temporary file and once as a string, and expects the same result, with problem lines
// that differ only in the origin they name. OnlyLayoutTest hands the two-archer variant to
// PlayOnlyLayout before the scene is loaded, then checks the level list and the castle that gets
// built.
const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

// A file that cannot be opened gives an empty string and no error here; Meadow would then throw
// when parsing it. The temporary stream lives until the end of its statement, long enough for the
// copy.
std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Parses the file anew on each call, so an edit made for one case cannot leak into another.
json Meadow() {
    return json::parse(ReadText(kShipped / "levels" / "01-meadow.json"));
}

// The meadow with two archers of its three: a layout no shipped level has.
json TwoArchers() {
    json layout = Meadow();
    layout["name"] = "Two Archers";
    // Only the archer entry goes; the slot itself stays in the part, so the layout remains valid
    // while its army drops from three to two.
    layout["enemyCastle"]["parts"][0]["slots"][1].erase("archer");
    return layout;
}

// Takes a plain function pointer, so the lambdas in the case table must not capture anything.
std::string Edited(void (*change)(json&)) {
    json layout = Meadow();
    change(layout);
    return layout.dump(2);
}

struct LayoutCase {
    // Used as the test's name by the generator at the end of the table, so it must be unique and
    // hold only letters, digits or underscores.
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // the problem lines after "<origin>: "; none: good
};

class LayoutFileTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    // Loads the assets once for the whole suite, since the cases only read layouts through them.
    // Ownership leaves the unique_ptr here and ends with the delete in TearDownTestSuite.
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(kShipped, problems).release();
        ASSERT_NE(assets_, nullptr) << (problems.empty() ? "" : problems.front());
    }
    static void TearDownTestSuite() {
        delete assets_;
        assets_ = nullptr;
    }

    // Origin "pasted text" and line "is not valid JSON" become "pasted text: is not valid JSON".
    // No lines in gives no lines out, which is what a good layout expects.
    static std::vector<std::string> Prefixed(const std::string& origin,
                                             const std::vector<std::string>& lines) {
        std::vector<std::string> prefixed;
        for (const std::string& line : lines) {
            prefixed.push_back(origin + ": " + line);
        }
        return prefixed;
    }

    static game::GameAssets* assets_;
};

game::GameAssets* LayoutFileTest::assets_ = nullptr;

TEST_P(LayoutFileTest, FileAndTextGiveTheLayoutOrTheProblemsNamingWhereTheyCameFrom) {
    ASSERT_NE(assets_, nullptr);
    const LayoutCase& layoutCase = GetParam();
    testing_support::TempFolder temp;
    const fs::path file = temp.path() / "my-level.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read back. Binary mode keeps line ends from being translated, so file and string hold the
    // same bytes.
    std::ofstream(file, std::ios::binary) << layoutCase.text;

    // The list starts with an entry to show that the reader appends and does not clear it, and
    // that an older problem does not make a good layout fail.
    std::vector<std::string> fileProblems{"an earlier problem"};
    const std::optional<game::LevelLayout> fromFile = assets_->ReadLayoutFile(file, fileProblems);
    std::vector<std::string> textProblems;
    const std::optional<game::LevelLayout> fromText =
        assets_->ReadLayoutText(layoutCase.text, "pasted text", textProblems);

    std::vector<std::string> expectedFile{"an earlier problem"};
    for (const std::string& line : Prefixed(file.string(), layoutCase.expected)) {
        expectedFile.push_back(line);
    }
    EXPECT_EQ(fileProblems, expectedFile) << "added to the list, each naming the file";
    EXPECT_EQ(textProblems, Prefixed("pasted text", layoutCase.expected));
    EXPECT_EQ(fromFile.has_value(), layoutCase.expected.empty());
    EXPECT_EQ(fromText.has_value(), layoutCase.expected.empty());
    // Cases with expected problems yield no layout from either source, so only good ones get this
    // far to be compared.
    if (fromFile && fromText) {
        EXPECT_EQ(fromFile->name, fromText->name);
        EXPECT_EQ(fromFile->ArcherCount(), fromText->ArcherCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutFileTest,
    ::testing::Values(
        LayoutCase{"ShippedMeadow", ReadText(kShipped / "levels" / "01-meadow.json"), {}},
        LayoutCase{"TwoArchers", TwoArchers().dump(), {}},
        LayoutCase{"EmptyFile", "", {"is not valid JSON"}},
        LayoutCase{"BadJson", "{\"name\": \"Meadow\", ", {"is not valid JSON"}},
        LayoutCase{
            "NotAnObject", "[1, 2]", {"field \"(top level)\": expected an object, got an array"}},
        LayoutCase{"PartWiderThanTheBounds",
                   Edited([](json& j) { j["enemyCastle"]["parts"][0]["size"][0] = 12; }),
                   {"field \"enemyCastle.parts[0].size\": expected a size of x 1 to 10, y 0.3 "
                    "to 8, z 1 to 3, got an array"}},
        LayoutCase{"UnknownArcherModel",
                   Edited([](json& j) { j["enemyCastle"]["parts"][0]["slots"][2]["archer"] = 4; }),
                   {"field \"enemyCastle.parts[0].slots[2].archer\": expected a whole number "
                    "from 0 to 3, got 4"}},
        LayoutCase{"TooManyParts",
                   Edited([](json& j) {
                       json& parts = j["enemyCastle"]["parts"];
                       // Copies the first part until there are seven, one more than the limit of
                       // six. The copies are valid in themselves, so the count is the only problem
                       // expected.
                       while (parts.size() < 7) {
                           parts.push_back(parts[0]);
                       }
                   }),
                   {"field \"enemyCastle.parts\": expected an array of 1 to 6 entries, got 7 "
                    "entries"}},
        LayoutCase{"MisspeltFieldAndMissingName",
                   Edited([](json& j) {
                       // Two faults in one layout show that the reader goes on after the first.
                       // The lists are compared in order, so the missing name has to be reported
                       // before the misspelt field.
                       j.erase("name");
                       j["enemyCastle"]["parts"][0]["slots"][0]["archre"] = 1;
                   }),
                   {"field \"name\": expected a non-empty string: missing",
                    "field \"enemyCastle.parts[0].slots[0].archre\": not a field the game reads "
                    "(known here: \"position\", \"archer\", \"filled\")"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(LayoutFileReadTest, MissingFileIsNamed) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(kShipped, problems);
    ASSERT_NE(assets, nullptr);
    const fs::path missing = kShipped / "levels" / "no-such-level.json";
    EXPECT_FALSE(assets->ReadLayoutFile(missing, problems));
    // The same list went through Load, so comparing it whole also shows that loading the shipped
    // assets reported nothing.
    EXPECT_EQ(problems, std::vector<std::string>{missing.string() +
                                                 ": cannot be read (missing or not a file)"});
}

class OnlyLayoutTest : public testing_support::SceneFixture {
protected:
    // The layout is swapped in before any scene exists; a test that needs the scene loads it
    // afterwards and gets this layout.
    void SetUp() override {
        ASSERT_NE(assets, nullptr);
        std::vector<std::string> problems;
        const auto layout = assets->ReadLayoutText(TwoArchers().dump(), "two", problems);
        ASSERT_TRUE(layout) << (problems.empty() ? "" : problems.front());
        assets->PlayOnlyLayout(*layout);
    }

    // Reads through the registry, so it may be called only once the scene has been loaded.
    int EnemyArchers() {
        return static_cast<int>(
            game::GameReferenceManager::Instance->enemyCastleManager->characterBehaviors.size());
    }

    testing_support::ShippedAssets shipped;
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
};

TEST_F(OnlyLayoutTest, EveryLevelListedOrRandomIsTheOneLayout) {
    game::LevelInformationSo& levels = assets->levelInformationSo;
    ASSERT_EQ(levels.levelReferences.size(), 1u);
    ASSERT_EQ(assets->layouts.size(), 1u);
    EXPECT_EQ(assets->layouts.front().name, "Two Archers");
    // The first pass reads the one listed level, and the later ones run past the end of the list.
    // Index 0 is the only valid answer in both situations.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(levels.GetCurrentLevel(), 0) << "level " << level + 1;
        levels.IncreaseLevel();
    }
    EXPECT_TRUE(levels.isChooseRandomLevel) << "endless mode after the list of one";
    // A random draw normally avoids the index before it, but with a single layout there is no
    // other to take, so 0 has to come up again.
    EXPECT_EQ(levels.GetCurrentLevel(), 0);
}

TEST_F(OnlyLayoutTest, TheSceneBuildsItAndBuildsItAgainAfterAWin) {
    ASSERT_TRUE(shipped.LoadGameScene(host));
    Step(6);
    EXPECT_EQ(EnemyArchers(), 2) << "the layout's two archers, not the meadow's three";
    // Advancing before GameOver makes the reload a continue and not a restart. The win is counted,
    // as the last check shows, while the castle built stays the same.
    assets->levelInformationSo.IncreaseLevel();  // Continue after a win
    game::GameManager::Instance->GameOver();
    Step(8);
    EXPECT_EQ(EnemyArchers(), 2);
    EXPECT_EQ(assets->levelInformationSo.levelCount, 1);
}

}  // namespace
