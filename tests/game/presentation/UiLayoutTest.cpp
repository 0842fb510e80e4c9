// The UI layout file: the shipped one binds every UI field of the game, and a damaged one is
// reported field by field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/resources/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiBindings.h"
#include "game/presentation/UiLayoutBuilder.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/presentation/UiManager.h"

namespace {

using game::UiLayoutReader;
using game::UiLayoutDesc;

UiLayoutDesc ReadShipped(std::vector<std::string>& problems) {
    engine::JsonReader reader("game-ui.json", problems);
    EXPECT_TRUE(reader.LoadFile(std::string(QUELLMOOR_SOURCE_ASSETS) + "/ui/game-ui.json"));
    return UiLayoutReader(reader).Read();
}

// Whether the registry (or the manager) holds what the binding of that name sets.
bool IsBound(std::string_view name, const game::GameReferenceManager& r,
             const game::UiManager& ui) {
    const std::vector<std::pair<std::string_view, bool>> fields{
        {"levelCountText", bool(ui.levelCountText)},
        {"forceText", bool(r.forceText)},
        {"angleText", bool(r.angleText)},
        {"lastInputText", bool(r.lastInputText)},
        {"playerAmountText", bool(r.playerAmountText)},
        {"enemyAmountText", bool(r.enemyAmountText)},
        {"winCoinText", bool(r.winCoinText)},
        {"lostCoinText", bool(r.lostCoinText)},
        {"coinText", bool(r.coinText)},
        {"playerFillImage", bool(r.playerFillImage)},
        {"enemyFillImage", bool(r.enemyFillImage)},
        {"chestPopUpIcon", bool(r.chestPopUpIcon)},
        {"showInfoUiView", bool(r.showInfoUiView)},
        {"vsView", bool(r.vsView)},
        {"winView", bool(r.winView)},
        {"lostView", bool(r.lostView)},
        {"chestPopView", bool(r.chestPopView)},
        {"powerUpView", bool(r.powerUpView)},
        {"upgradeView", bool(r.upgradeView)},
        {"pastShootInfoObject", bool(r.pastShootInfoObject)},
        {"popTextParent", bool(r.popTextParent)},
    };
    for (const auto& [field, bound] : fields) {
        if (field == name) {
            return bound;
        }
    }
    ADD_FAILURE() << "no check for binding " << name;
    return false;
}

TEST(UiLayoutTest, ShippedLayoutBindsEveryUiFieldOfTheGame) {
    std::vector<std::string> problems;
    const UiLayoutDesc desc = ReadShipped(problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    game::GameReferenceManager& registry =
        host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
    game::UiManager& ui = host.CreateObject("ui").AddComponent<game::UiManager>();
    const game::UiLayout layout = game::UiLayoutBuilder::Build(host, desc, registry, ui);
    for (const game::UiBinding& binding : game::UiBindings::Bindings()) {
        EXPECT_TRUE(IsBound(binding.name, registry, ui)) << binding.name;
    }
    EXPECT_FALSE(registry.bombSprite.empty());
    EXPECT_NE(layout.Find("PlayButton"), nullptr) << "the window presses it by name";
    EXPECT_NE(layout.Find("PlayButton")->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(registry.winView->state(), engine::UIViewState::NotVisible);
    EXPECT_EQ(registry.upgradeView->state(), engine::UIViewState::Visible) << "before Play";
    EXPECT_FALSE(registry.pastShootInfoObject->activeSelf());
    EXPECT_EQ(layout.Find("NoSuchElement"), nullptr);
    game::GameReferenceManager::Instance = nullptr;
}

struct BadLayout {
    const char* name;
    const char* elements;  // the "elements" array
    std::string expected;  // the one problem line
};

class UiLayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(UiLayoutErrorTest, NamesTheBadField) {
    const std::string text = std::string(R"({"canvas": {"referenceResolution": [1280, 720],
        "matchWidthOrHeight": 0.5}, "sprites": {"bomb": "b", "hammer": "h", "active": "a",
        "deactivate": "d"}, "elements": )") +
                             GetParam().elements + "}";
    std::vector<std::string> problems;
    engine::JsonReader reader("game-ui.json", problems);
    ASSERT_TRUE(reader.Parse(text));
    UiLayoutReader(reader).Read();
    ASSERT_EQ(problems.size(), 1u) << (problems.size() > 1 ? problems[1] : "");
    EXPECT_EQ(problems[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UiLayoutErrorTest,
    ::testing::Values(
        BadLayout{
            "UnknownBinding", R"([{"name": "A", "text": {}, "bind": "scoreText"}])",
            R"(game-ui.json: field "elements[0].bind": expected a UI field of the game, such as "coinText", got "scoreText")"},
        BadLayout{
            "BindingWithoutItsPart",
            R"([{"name": "A", "image": {"color": "#FFFFFF"}, "bind": "coinText"}])",
            R"(game-ui.json: field "elements[0].bind": expected a field whose part the element has (text, image or view), got "coinText")"},
        BadLayout{
            "BoundTwice",
            R"([{"name": "A", "text": {}, "bind": "coinText"}, {"name": "B", "text": {}, "bind": "coinText"}])",
            R"(game-ui.json: field "elements[1].bind": expected a field no other element is bound to, got "coinText")"},
        BadLayout{
            "UnknownAction", R"([{"name": "A", "button": {"actions": ["OnQuit"]}}])",
            R"(game-ui.json: field "elements[0].button.actions[0]": expected a button action such as "OnPlayButtonClicked", got "OnQuit")"},
        BadLayout{
            "NameUsedTwiceInAChild", R"([{"name": "A", "children": [{"name": "A"}]}])",
            R"(game-ui.json: field "elements[0].children[0].name": expected a name no other element uses, got "A")"},
        BadLayout{
            "BadAlignment", R"([{"name": "A", "text": {"align": "Centre"}}])",
            R"(game-ui.json: field "elements[0].text.align": expected an alignment such as "MiddleCenter" or "UpperLeft", got "Centre")"},
        BadLayout{
            "SizeOfOne", R"([{"name": "A", "size": [10]}])",
            R"(game-ui.json: field "elements[0].size": expected [x, y] of two numbers, got an array)"},
        BadLayout{
            "NoElements", R"([])",
            R"(game-ui.json: field "elements": expected an array of at least 1 entries, got an array)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each level of children is read, built and destroyed by recursion; a file nested many
// thousands deep used to overflow the stack of `check` and of start-up.
std::string NestedElements(int levels) {
    std::string elements;
    for (int level = 0; level < levels; ++level) {
        elements += R"({"name": "E)" + std::to_string(level) + R"(", "children": [)";
    }
    for (int level = 0; level < levels; ++level) {
        elements += "]}";
    }
    return "[" + elements + "]";
}

std::vector<std::string> ProblemsOfElements(const std::string& elements) {
    const std::string text = R"({"canvas": {"referenceResolution": [1280, 720],
        "matchWidthOrHeight": 0.5}, "sprites": {
        "bomb": "b", "hammer": "h", "active": "a", "deactivate": "d"}, "elements": )" +
                             elements + "}";
    std::vector<std::string> problems;
    engine::JsonReader reader("game-ui.json", problems);
    EXPECT_TRUE(reader.Parse(text));
    UiLayoutReader(reader).Read();
    return problems;
}

TEST(UiLayoutNestingTest, SixteenLevelsOfElementsAreRead) {
    const std::vector<std::string> problems = ProblemsOfElements(NestedElements(16));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(UiLayoutNestingTest, DeeperNestingIsOneProblemAtTheSeventeenthLevel) {
    for (int levels : {50000, 17}) {
        const std::vector<std::string> problems = ProblemsOfElements(NestedElements(levels));
        std::string path = "elements[0]";
        for (int level = 1; level < 16; ++level) {
            path += ".children[0]";
        }
        ASSERT_EQ(problems.size(), 1u) << levels << " levels";
        EXPECT_EQ(problems[0], "game-ui.json: field \"" + path +
                                   ".children\": expected elements nested at most 16 levels "
                                   "deep, got an array")
            << levels << " levels";
    }
}

}  // namespace
