// The shell's layout file is read and checked as the HUD's is: the shipped one gives every page
// its component and parts, and a damaged one is refused with one line naming the file and the
// field, whether a field, binding or action is unknown, a name is used twice or a page the
// shell opens is missing.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiLayoutJson.h"
#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/shell/ShellBindings.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

using ui_layout_json::Named;

// Returned by value, so a test can edit its document without changing what another test starts
// from.
json ShippedShell() {
    return ui_layout_json::Shipped("shell-ui.json");
}

// The document is checked against the shell's own schema, which is why an action that belongs to
// the HUD counts as unknown here. The file name passed in is the one the expected lines begin
// with.
std::vector<std::string> ProblemsOf(const json& document) {
    return ui_layout_json::ProblemsOf("shell-ui.json", game::ShellBindings::Schema(), document);
}

// The damage cases below lean on this: each starts from the shipped document and expects exactly
// one problem, so a problem already in that file would fail them too.
TEST(ShellLayoutTest, TheShippedFileReadsWithoutProblems) {
    EXPECT_EQ(ProblemsOf(ShippedShell()), std::vector<std::string>{});
}

struct Damage {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    // Edits the document in place. A plain function pointer, so the lambdas given here cannot
    // capture anything.
    void (*apply)(json& document);
    std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name for a parameter
// instead of its raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class ShellLayoutDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ShellLayoutDamageTest, IsOneLineNamingTheFileAndTheField) {
    json document = ShippedShell();
    GetParam().apply(document);
    const std::vector<std::string> problems = ProblemsOf(document);
    // The message may index problems[1]: it is built only when the count is not 1, and the empty
    // case is taken first, so at least two lines exist.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[1]);
    EXPECT_EQ(problems[0], GetParam().expected);
}

// The expected lines hold positions in the shipped file, such as QuitButton at
// elements[1].children[7]. Moving elements there, or changing the known fields, means updating
// these texts.
INSTANTIATE_TEST_SUITE_P(
    Damages, ShellLayoutDamageTest,
    ::testing::Values(
        Damage{
            "UnknownField", [](json& d) { d["elements"][1]["colour"] = "#FFFFFF"; },
            R"(shell-ui.json: field "elements[1].colour": not a field the game reads (known here: "name", "anchor", "anchorMax", "pivot", "position", "size", "active", "image", "text", "button", "view", "bind", "children"))"},
        Damage{
            "UnknownBinding",
            [](json& d) { (*Named(d["elements"], "GameName"))["bind"] = "gameName"; },
            R"(shell-ui.json: field "elements[1].children[0].bind": expected a UI field of the game, such as "titleView", got "gameName")"},
        Damage{
            "AHudActionOnAShellButton",
            [](json& d) {
                (*Named(d["elements"], "QuitButton"))["button"]["actions"][0] =
                    "OnPlayButtonClicked";
            },
            R"(shell-ui.json: field "elements[1].children[7].button.actions[0]": expected a button action such as "Continue", got "OnPlayButtonClicked")"},
        Damage{
            "NameUsedTwice",
            [](json& d) { (*Named(d["elements"], "QuitButton"))["name"] = "NewGameButton"; },
            R"(shell-ui.json: field "elements[1].children[7].name": expected a name no other element uses, got "NewGameButton")"},
        Damage{
            "APageLeftUnbound",
            [](json& d) { Named(d["elements"], "StatisticsView")->erase("bind"); },
            R"(shell-ui.json: field "bind": expected an element bound to "statisticsView", one with a view: missing)"},
        Damage{
            "AnActionNoButtonRuns",
            [](json& d) {
                (*Named(d["elements"], "QuitButton"))["button"]["actions"] = json::array();
            },
            R"(shell-ui.json: field "button.actions": expected a button with the action "Quit": missing)"},
        Damage{
            "AHudSpriteTable",
            [](json& d) {
                // The nested braces make a JSON object, {"bomb": "b"}, because the inner pair
                // starts with a string.
                d["sprites"] = {{"bomb", "b"}};
            },
            R"(shell-ui.json: field "sprites": not a field the game reads (known here: "canvas", "elements"))"}),
    [](const auto& info) { return std::string(info.param.name); });

// `check` and start-up load it with the other assets: a damaged file stops the load.
TEST(ShellLayoutTest, ABadShellFileStopsTheAssetsLoadingNamingIt) {
    testing_support::TempFolder folder;
    // The whole asset tree is copied because the load takes a folder; the source assets stay
    // untouched and only the shell file differs.
    std::filesystem::copy(QUELLMOOR_SOURCE_ASSETS, folder.path() / "assets",
                          std::filesystem::copy_options::recursive);
    json document = ShippedShell();
    (*Named(document["elements"], "QuitButton"))["button"]["actions"][0] = "Leave";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(folder.path() / "assets" / "ui" / "shell-ui.json") << document.dump();
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(folder.path() / "assets", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(
        problems[0].find("shell-ui.json: field \"elements[1].children[7].button.actions[0]\""),
        std::string::npos)
        << problems[0];
}

}  // namespace
