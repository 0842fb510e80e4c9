// docs/levels.md against the layout reader and the shipped bounds: every field the reader takes
// is named there, the bounds it quotes are the shipped ones, and its example passes the check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameAssets.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The docs folder is a sibling of this one, so the path must not end in a slash: parent_path would
// then give the folder itself.
const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;
// Has to stay a name the reader does not know, because its complaint about this field is what
// lists the known ones.
constexpr const char* kStray = "notAFieldOfAnyLayout";

std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    // The temporary stream lives until the end of the statement. A file that cannot be opened
    // gives an empty string, which json::parse then rejects by throwing.
    text << std::ifstream(file).rdbuf();
    return text.str();
}

std::string Doc() {
    return ReadText(kShipped.parent_path() / "docs" / "levels.md");
}

// A stray field in every object of the document.
void AddStrays(json& value) {
    if (value.is_array()) {
        for (json& element : value) {
            AddStrays(element);
        }
    } else if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            AddStrays(member);
        }
        // Added after the loop, so that the object does not grow while it is being walked. {"a":
        // [{}]} ends with one stray beside "a" and one in the inner object.
        value[kStray] = 1;
    }
}

// The names each "not a field the game reads (known here: ...)" line lists.
std::set<std::string> KnownFields(const std::vector<std::string>& problems) {
    std::set<std::string> names;
    for (const std::string& line : problems) {
        const std::size_t known = line.find("(known here: ");
        if (known == std::string::npos) {
            continue;
        }
        // The search starts at the marker, so names quoted earlier in the line are left out. From
        // (known here: "min", "max") the loop takes min and max: at moves to the closing quote
        // each time, so the next quote found opens the following name. Quotes after the marker
        // must come in pairs.
        std::size_t at = known;
        while ((at = line.find('"', at + 1)) != std::string::npos) {
            const std::size_t end = line.find('"', at + 1);
            names.insert(line.substr(at + 1, end - at - 1));
            at = end;
        }
    }
    return names;
}

// A layout with every field the reader may take.
json FullLayout() {
    json layout = json::parse(ReadText(kShipped / "levels" / "13-balloon-fleet.json"));
    json& part = layout["enemyCastle"]["parts"][0];
    part["isNotIncrease"] = false;
    part["slots"][0]["filled"] = true;
    layout["chests"] =
        json::array({{{"position", {14, 0, 0}}, {"numberOfBombs", 1}, {"numberOfHammer", 1}}});
    return layout;
}

// Loads the shipped assets once for the suite and shares them through a raw static pointer, owned
// from release() in the setup to delete in the teardown. If loading fails the pointer stays null,
// which is why each test checks it first.
class LevelsDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(kShipped, problems).release();
        ASSERT_NE(assets_, nullptr) << (problems.empty() ? "" : problems.front());
    }
    static void TearDownTestSuite() {
        delete assets_;
        assets_ = nullptr;
    }
    static game::GameAssets* assets_;
};

game::GameAssets* LevelsDocTest::assets_ = nullptr;

TEST_F(LevelsDocTest, NamesEveryFieldOfALayout) {
    ASSERT_NE(assets_, nullptr);
    std::vector<std::string> problems;
    ASSERT_TRUE(assets_->ReadLayoutText(FullLayout().dump(), "full", problems))
        << (problems.empty() ? "" : problems.front());
    json strays = FullLayout();
    AddStrays(strays);
    assets_->ReadLayoutText(strays.dump(), "strays", problems);
    const std::set<std::string> fields = KnownFields(problems);
    // Guards the loop over the document: a reader that gave up at the first stray would leave few
    // names in the set, and the rows for the rest would go unchecked.
    for (const char* field :
         {"name", "enemyCastle", "parts", "slots", "archer", "platforms", "balloons", "chests",
          "balloonType", "platform", "numberOfHammer", "isNotIncrease", "filled"}) {
        EXPECT_TRUE(fields.count(field)) << field << ": every object was asked about";
    }
    const std::string doc = Doc();
    for (const std::string& field : fields) {
        EXPECT_NE(doc.find("| `" + field + "` |"), std::string::npos)
            << field << " has no row in docs/levels.md";
    }
}

TEST_F(LevelsDocTest, NamesEveryBoundWithItsShippedValue) {
    ASSERT_NE(assets_, nullptr);
    testing_support::TempFolder temp;
    fs::copy(kShipped, temp.path() / "assets", fs::copy_options::recursive);
    const fs::path levelsFile = temp.path() / "assets" / "config" / "levels.json";
    json levels = json::parse(ReadText(levelsFile));
    AddStrays(levels["layoutBounds"]);
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before Load reads it.
    std::ofstream(levelsFile) << levels.dump(2);
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(temp.path() / "assets", problems), nullptr);
    const std::set<std::string> fields = KnownFields(problems);
    EXPECT_TRUE(fields.count("mostPowerUps") && fields.count("min"));
    const std::string doc = Doc();
    for (const std::string& field : fields) {
        EXPECT_NE(doc.find("`" + field + "`"), std::string::npos) << field;
    }
    const json shipped = json::parse(ReadText(kShipped / "config" / "levels.json"))["layoutBounds"];
    for (const auto& [name, value] : shipped.items()) {
        if (value.is_number()) {
            // dump() writes the number as JSON does, so a bound of 12 needs a cell with 12 and one
            // of 2.5 a cell with 2.5.
            EXPECT_NE(doc.find("| `" + name + "` | " + value.dump() + " |"), std::string::npos)
                << name << " with its shipped value";
        }
    }
    const game::LayoutBounds& bounds = assets_->layoutBounds();
    for (const game::BoundsBox* box : {&bounds.rotation, &bounds.archerArea, &bounds.fieldArea,
                                       &bounds.partSize, &bounds.deckSize}) {
        // Boxes are compared through the text of Describe, so a change to its wording has to be
        // made in the document too.
        EXPECT_NE(doc.find(box->Describe()), std::string::npos) << box->Describe();
    }
}

TEST_F(LevelsDocTest, ItsExamplePassesTheCheck) {
    ASSERT_NE(assets_, nullptr);
    const std::string doc = Doc();
    const std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Eight is the length of the opening fence: three backticks, the word json and the line break.
    const std::size_t end = doc.find("```", start + 8);
    std::vector<std::string> problems;
    const auto layout =
        assets_->ReadLayoutText(doc.substr(start + 8, end - start - 8), "the example", problems);
    ASSERT_TRUE(layout) << (problems.empty() ? "" : problems.front());
    // These counts describe the example in the document, so the two have to be changed together.
    EXPECT_EQ(layout->ArcherCount(), 4);
    EXPECT_EQ(layout->chests.size(), 1u);
    EXPECT_EQ(layout->balloons.size(), 1u);
}

}  // namespace
