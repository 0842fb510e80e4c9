// The elements the statistics write to are required of the shipped layouts: the result
// screens' level lines and the endless mode notice in game-ui.json, every figure of the
// Statistics page in shell-ui.json. A layout without one is refused with a line naming it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiLayoutJson.h"
#include "engine/resources/JsonReader.h"
#include "game/presentation/UiBindings.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/ShellBindings.h"
#include "game/shell/StatisticsPage.h"
#include "game/shell/StatisticsRecorder.h"

namespace {

using nlohmann::json;

struct LayoutFile {
    std::string name;  // under assets/ui
    game::UiLayoutSchema schema;
    std::vector<game::UiNeededPart> needs;
};

using ui_layout_json::Named;
using ui_layout_json::Shipped;

std::vector<std::string> ProblemsOf(const LayoutFile& file, const json& document) {
    return ui_layout_json::ProblemsOf(file.name, file.schema, document);
}

std::vector<LayoutFile> Files() {
    std::vector<game::UiNeededPart> hud = game::StatisticsRecorder::NeededParts();
    for (game::UiNeededPart& need : game::EndlessModeNotice::NeededParts()) {
        hud.push_back(need);
    }
    return {{"game-ui.json", game::UiBindings::Schema(), hud},
            {"shell-ui.json", game::ShellBindings::Schema(), game::StatisticsPage::NeededParts()}};
}

TEST(StatisticsLayoutTest, EveryElementTheStatisticsWriteToIsRequired) {
    for (const LayoutFile& file : Files()) {
        ASSERT_EQ(ProblemsOf(file, Shipped(file.name)), std::vector<std::string>{}) << file.name;
        for (const game::UiNeededPart& need : file.needs) {
            SCOPED_TRACE(file.name + " " + need.element);
            const std::string part = need.part == game::UiPart::Text ? "text" : "image";
            json withoutPart = Shipped(file.name);
            json* element = Named(withoutPart["elements"], need.element);
            ASSERT_NE(element, nullptr);
            element->erase(part);
            const std::vector<std::string> problems = ProblemsOf(file, withoutPart);
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(
                problems[0].find("expected the " + part + " of \"" + need.element + "\", which " +
                                 std::string(need.neededBy) + " needs: missing"),
                std::string::npos)
                << problems[0];

            json renamed = Shipped(file.name);
            (*Named(renamed["elements"], need.element))["name"] = need.element + "Old";
            const std::vector<std::string> renamedProblems = ProblemsOf(file, renamed);
            ASSERT_FALSE(renamedProblems.empty());
            EXPECT_NE(renamedProblems[0].find("expected an element named \"" + need.element + "\""),
                      std::string::npos)
                << renamedProblems[0];
        }
    }
}

// The notice is authored switched off, since the game switches it on; the level lines must
// be there to be seen.
TEST(StatisticsLayoutTest, OnlyTheNoticeMayBeAuthoredSwitchedOff) {
    const LayoutFile hud = Files().front();
    for (const game::UiNeededPart& need : hud.needs) {
        json switchedOff = Shipped(hud.name);
        (*Named(switchedOff["elements"], need.element))["active"] = false;
        EXPECT_EQ(ProblemsOf(hud, switchedOff).empty(), need.switchedOnByTheGame) << need.element;
    }
}

}  // namespace
