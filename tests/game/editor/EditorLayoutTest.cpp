// The editor's panel as shipped, and what its reader says of a broken one.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/editor/EditorBindings.h"
#include "support/TempFolder.h"

namespace {

// Walks the element tree depth first and appends to both lists without clearing them, so one call
// on the root elements gathers the names at every depth. A name used by two elements is listed
// twice, which does no harm to a search.
void Collect(const std::vector<game::UiElementDesc>& elements, std::vector<std::string>& actions,
             std::vector<std::string>& binds) {
    for (const game::UiElementDesc& element : elements) {
        if (element.button) {
            actions.insert(actions.end(), element.button->actions.begin(),
                           element.button->actions.end());
        }
        if (!element.bind.empty()) {
            binds.push_back(element.bind);
        }
        Collect(element.children, actions, binds);
    }
}

bool Has(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Checks one direction only: a name the code knows must be used somewhere in the panel. The other
// direction, a name in the panel that the code does not know, is left to the reader and tested
// below.
TEST(EditorLayoutTest, TheShippedPanelHasAButtonForEveryActionAndEveryLabel) {
    std::vector<std::string> problems;
    const std::optional<game::UiLayoutDesc> layout =
        game::EditorBindings::Load(QUELLMOOR_SOURCE_ASSETS, problems);
    // The message is built only when the assertion fails, so a good load with an empty problem
    // list does not reach front().
    ASSERT_TRUE(layout.has_value()) << problems.front();
    std::vector<std::string> actions, binds;
    Collect(layout->elements, actions, binds);
    for (const game::EditorActionName& action : game::EditorBindings::Actions()) {
        EXPECT_TRUE(Has(actions, action.name)) << action.name << " has no button";
    }
    for (const game::EditorLabelName& label : game::EditorBindings::Labels()) {
        EXPECT_TRUE(Has(binds, label.name)) << label.name << " is shown nowhere";
    }
}

TEST(EditorLayoutTest, AnUnknownActionOrLabelIsNamedWithItsField) {
    testing_support::TempFolder temp;
    // An ofstream creates a file but not its folder. Without this step nothing would be written,
    // and the reader would meet an absent file instead of the two wrong names.
    std::filesystem::create_directories(temp.path() / "ui");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(temp.path() / "ui" / "editor-ui.json")
        << R"({"canvas": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}, "elements": [
             {"name": "A", "size": [10, 10], "image": {"color": "#FFFFFF"}, "button": {"actions": ["Explode"]}},
             {"name": "B", "size": [10, 10], "text": {"value": ""}, "bind": "moodLabel"}]})";
    std::vector<std::string> problems;
    EXPECT_FALSE(game::EditorBindings::Load(temp.path(), problems).has_value());
    // Both faults must come out of a single load, so the reader goes on after the first. The
    // assertion also guards the two indexed reads below.
    ASSERT_EQ(problems.size(), 2u) << problems.front();
    // Searched for rather than compared whole, because the temporary folder's path stands in front
    // and differs from run to run.
    EXPECT_NE(problems[0].find("editor-ui.json: field \"elements[0].button.actions[0]\": expected "
                               "a button action such as \"AddStorey\""),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("field \"elements[1].bind\": expected a UI field of the game, such "
                               "as \"statusLabel\""),
              std::string::npos)
        << problems[1];
}

}  // namespace
