// The UI layout file: the shipped one binds every UI field of the game, and a damaged one is
// reported field by field. What the game needs of it is required: the shipped file with one
// binding, action or named part taken away, renamed, of the wrong kind, switched off or hidden
// is refused with one line naming the file and the field, and whatever change the reader lets
// through still leaves the game every element it writes to and every button it needs pressed.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Screen.h"
#include "engine/resources/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradePanelBuilder.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiBindings.h"
#include "game/presentation/UiLayoutBuilder.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/presentation/UiManager.h"
#include "game/presentation/ViewAutoHide.h"
#include "game/weapons/PowerUpBarBuilder.h"
#include "game/weapons/PowerUpSettings.h"

namespace {

using game::UiLayoutDesc;
using game::UiLayoutReader;

// Reads the layout straight from the source tree's assets, so the tests judge the shipped file
// itself. A failed load is only an EXPECT and does not stop the test here; the callers assert that
// `problems` is empty before they build anything from the result.
UiLayoutDesc ReadShipped(std::vector<std::string>& problems) {
    engine::JsonReader reader("game-ui.json", problems);
    EXPECT_TRUE(reader.LoadFile(std::string(QUELLMOOR_SOURCE_ASSETS) + "/ui/game-ui.json"));
    return UiLayoutReader(reader).Read();
}

// Whether the registry (or the manager) holds what the binding of that name sets.
bool IsBound(std::string_view name, const game::GameReferenceManager& r,
             const game::UiManager& ui) {
    // The table is built afresh on each call, so each flag tells what the field holds at that
    // moment. The names have to match UiBinding::name exactly. levelCountText is the one field
    // kept by the UiManager; the rest belong to the registry.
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
    // Reached when a binding has no row in the table. A binding newly added to UiBindings
    // therefore fails here until it gets its row, instead of passing unchecked.
    ADD_FAILURE() << "no check for binding " << name;
    return false;
}

TEST(UiLayoutTest, ShippedLayoutBindsEveryUiFieldOfTheGame) {
    std::vector<std::string> problems;
    const UiLayoutDesc desc = ReadShipped(problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // The clock is declared before the host built on it, so it is destroyed after the host.
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    game::GameReferenceManager& registry =
        host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
    game::UiManager& ui = host.CreateObject("ui").AddComponent<game::UiManager>();
    const game::UiLayout layout = game::UiLayoutBuilder::Build(host, desc, registry, ui);
    // The loop runs over the game's own list of bindings rather than over the file's elements, so
    // a binding the file forgot shows up as an unset field.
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
    // Instance is static, while the registry goes away with `host` at the end of the test.
    // Clearing it keeps a later test from reaching a destroyed registry; the other tests that
    // build a host end the same way.
    game::GameReferenceManager::Instance = nullptr;
}

// Whatever the window's shape, the panel before a level and the HUD lie wholly on the
// canvas: a portrait window of 500 x 700 used to cut off both ends of the upgrade panel.
TEST(UiLayoutTest, ShippedLayoutFitsWideTallAndSmallWindows) {
    std::vector<std::string> problems;
    const UiLayoutDesc desc = ReadShipped(problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    game::GameReferenceManager& registry =
        host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
    game::UiManager& ui = host.CreateObject("ui").AddComponent<game::UiManager>();
    const game::UiLayout layout = game::UiLayoutBuilder::Build(host, desc, registry, ui);
    // The canvas is reached by climbing from a known element to the root of its tree, so the test
    // does not depend on what the canvas object is called.
    engine::Canvas* canvas =
        layout.Find("UpgradeView")->transform().root().gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const std::pair<int, int> windows[] = {{1280, 720}, {500, 700},   {640, 960}, {800, 600},
                                           {2560, 720}, {1920, 1080}, {400, 300}};
    // Both the canvas's rect and the elements are fetched again after each SetSize, because the
    // layout follows the window's shape. Values kept from an earlier pass would describe the wrong
    // window. Elements are compared with the canvas's own rect, not with the window's width and
    // height.
    for (const auto& [width, height] : windows) {
        engine::Screen::SetSize(width, height);
        const engine::Rect whole = canvas->rect();
        int checked = 0;
        for (const engine::CanvasElement& element : canvas->CollectElements()) {
            // What is not drawn is left out, so the test speaks for the state the layout starts in
            // and not for anything shown later in the game.
            if (!element.state.drawn) {
                continue;
            }
            const engine::Rect& r = element.rect;
            const std::string& name = element.transform->gameObject().name;
            // The hundredth allows for float rounding on elements that touch an edge exactly. On a
            // canvas 1280 wide, a right edge at 1280.005 passes and one at 1281 fails.
            EXPECT_GE(r.x, -0.01f) << name << " at " << width << "x" << height;
            EXPECT_GE(r.y, -0.01f) << name << " at " << width << "x" << height;
            EXPECT_LE(r.x + r.width, whole.width + 0.01f)
                << name << " at " << width << "x" << height;
            EXPECT_LE(r.y + r.height, whole.height + 0.01f)
                << name << " at " << width << "x" << height;
            ++checked;
        }
        // Without this count, a canvas that collected nothing would pass all the edge checks.
        EXPECT_GT(checked, 20) << "the upgrade panel and the HUD are drawn";
    }
    // The screen's size is global, so it is put back for the tests that run after this one.
    engine::Screen::Reset();
    game::GameReferenceManager::Instance = nullptr;
}

// The power-up bar opens on every turn of the player; until a chest grants a power-up it
// must draw nothing, not an empty box.
TEST(UiLayoutTest, ThePowerUpBarDrawsNothingUntilAButtonIsGranted) {
    std::vector<std::string> problems;
    const UiLayoutDesc desc = ReadShipped(problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    game::GameReferenceManager& registry =
        host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
    game::UiManager& ui = host.CreateObject("ui").AddComponent<game::UiManager>();
    const game::UiLayout layout = game::UiLayoutBuilder::Build(host, desc, registry, ui);
    // The bar could draw through a part of its own or through a child. The first is ruled out by
    // the missing Image and Text, the second by finding each named button switched off and then
    // comparing their number with the bar's children.
    const engine::GameObject& bar = registry.powerUpView->gameObject();
    EXPECT_EQ(bar.GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(bar.GetComponent<engine::Text>(), nullptr);
    int buttons = 0;
    for (const char* name : {"BombPowerUp", "HammerPowerUp"}) {
        const engine::GameObject* button = layout.Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->activeSelf()) << name;
        ++buttons;
    }
    EXPECT_EQ(bar.transform().childCount(), buttons) << "nothing else in the bar draws";
    game::GameReferenceManager::Instance = nullptr;
}

// One damaged layout and the exact line it has to produce. `name` becomes part of the test's name,
// so it is limited to letters, digits and underscores. `elements` is pasted unquoted into the
// document and must be valid JSON by itself.
struct BadLayout {
    const char* name;
    const char* elements;  // the "elements" array
    std::string expected;  // the one problem line
};

class UiLayoutErrorTest : public ::testing::TestWithParam<BadLayout> {};

// The canvas and sprites around the case are well formed, so the one line can come only from the
// elements. These tiny layouts also lack nearly all the bindings the game needs, yet a single line
// is expected: the reader has to report what is missing only when the fields themselves read
// without a problem.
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

// The last argument names each test after its case, so a failure reads as UnknownBinding or
// SizeOfOne rather than as an index.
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
// One element with `levels` levels of children below and including it.
std::string NestedElement(int levels) {
    // Openings and closings are appended in two loops, so even 50000 levels need no recursion
    // here. Two levels give {"name": "E0", "children": [{"name": "E1", "children": []}]}: the
    // innermost element has an empty children array, and each name is different because the reader
    // refuses a name used twice.
    std::string element;
    for (int level = 0; level < levels; ++level) {
        element += R"({"name": "E)" + std::to_string(level) + R"(", "children": [)";
    }
    for (int level = 0; level < levels; ++level) {
        element += "]}";
    }
    return element;
}

// The shipped file as JSON, to change one thing in it.
using nlohmann::json;

// Parses the file again on each call, so a caller may change its copy freely and the next case
// starts from the shipped state. A missing or malformed file makes json::parse throw, which fails
// the test at once.
json ShippedUi() {
    std::ifstream in(std::string(QUELLMOOR_SOURCE_ASSETS) + "/ui/game-ui.json");
    return json::parse(in);
}

// Reads the layout without building it, which is enough for the tests that look only at the
// reported lines. The text must parse as JSON: the damage under test is in what the fields say,
// not in the syntax.
std::vector<std::string> ProblemsOf(const std::string& text) {
    std::vector<std::string> problems;
    engine::JsonReader reader("game-ui.json", problems);
    EXPECT_TRUE(reader.Parse(text));
    UiLayoutReader(reader).Read();
    return problems;
}

// Writes the changed tree back to text so that it passes through the same parser as a file would.
// json converts to and from std::string, but an argument of the exact type picks its own overload.
// dump recurses, so very deep trees have to use the text overload.
std::vector<std::string> ProblemsOf(const json& document) {
    return ProblemsOf(document.dump());
}

// The canvas's sizes that shrink or cap the scale: a size that is not two positive numbers
// would divide the screen by nothing, so each is one line naming the field.
TEST(UiLayoutCanvasTest, EachBadSizeOfTheCanvasIsOneLineNamingIt) {
    // `value` is a json and not a size because several cases are not sizes at all: a lone number
    // in an array, a word, or a number written as a string. Those get the "two numbers" message,
    // while a proper pair holding 0 or -1 gets the "positive size" one.
    struct BadSize {
        const char* field;
        json value;
        std::string expected;
    };
    const std::string named = "game-ui.json: field \"canvas.";
    const std::vector<BadSize> cases = {
        {"fitSize", json::array({0, 600}),
         named + "fitSize\": expected a positive size, got an array"},
        {"fitSize", json::array({940, -1}),
         named + "fitSize\": expected a positive size, got an array"},
        {"fitSize", json::array({940}),
         named + "fitSize\": expected [x, y] of two numbers, got an array"},
        {"fitSize", "wide", named + "fitSize\": expected [x, y] of two numbers, got \"wide\""},
        {"leastSize", json::array({1040, 0}),
         named + "leastSize\": expected a positive size, got an array"},
        {"leastSize", json::array({"1040", 600}),
         named + "leastSize\": expected [x, y] of two numbers, got an array"},
    };
    for (const BadSize& each : cases) {
        SCOPED_TRACE(std::string(each.field) + " = " + each.value.dump());
        json document = ShippedUi();
        // Assigning through the key replaces the field or creates it, so the case works whether or
        // not the shipped file sets that size.
        document["canvas"][each.field] = each.value;
        const std::vector<std::string> problems = ProblemsOf(document);
        ASSERT_EQ(problems.size(), 1u) << (problems.size() > 1 ? problems[1] : "none");
        EXPECT_EQ(problems[0], each.expected);
    }
}

// The shipped file with the element spliced in as its first, as text: a tree this deep is
// not for a JSON writer that recurses.
std::vector<std::string> ProblemsWithFirstElement(const std::string& element) {
    // The search is for the exact text, spacing included, so the shipped file has to write
    // "elements": [ in just this way. Going in right after the bracket makes the new element
    // elements[0], and the comma joins it to the shipped ones, of which there must be at least
    // one.
    std::ifstream in(std::string(QUELLMOOR_SOURCE_ASSETS) + "/ui/game-ui.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string list = R"("elements": [)";
    const std::size_t at = text.find(list);
    EXPECT_NE(at, std::string::npos);
    text.insert(at + list.size(), element + ",");
    return ProblemsOf(text);
}

// The sixteenth element still carries an empty children array, so this also shows that an empty
// array at the deepest level is accepted.
TEST(UiLayoutNestingTest, SixteenLevelsOfElementsAreRead) {
    const std::vector<std::string> problems = ProblemsWithFirstElement(NestedElement(16));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Both depths must give the same single line: 17 is the first depth over the limit, and 50000
// shows that the reader stops there instead of descending. The path starts at the first element
// and gains 15 times ".children[0]", which names the sixteenth element; the line then blames that
// element's children.
TEST(UiLayoutNestingTest, DeeperNestingIsOneProblemAtTheSeventeenthLevel) {
    for (int levels : {50000, 17}) {
        const std::vector<std::string> problems = ProblemsWithFirstElement(NestedElement(levels));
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

// An element of the tree with its path as the reader names it.
struct Placed {
    // Points into the document it was found in, so it is valid while that document lives and its
    // arrays are not resized. Null means that nothing was found, which the search for a view above
    // a button relies on.
    json* element = nullptr;
    std::string path;
};

// Lists a parent before its children and siblings in file order. Equal documents therefore give
// the same element the same index and path, which other helpers count on. The second top element's
// first child gets the path "elements[1].children[0]".
void Walk(json& elements, const std::string& path, std::vector<Placed>& all) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        all.push_back({&elements[i], at});
        if (elements[i].contains("children")) {
            Walk(elements[i]["children"], at + ".children", all);
        }
    }
}

// Takes the document as non-const because callers edit it through the returned pointers.
std::vector<Placed> AllElements(json& document) {
    std::vector<Placed> all;
    Walk(document["elements"], "elements", all);
    return all;
}

// Returns the first match in document order. When nothing matches, the failure is recorded and a
// shared empty object is returned, so a caller that goes on to write through `element` still has
// something valid to write to.
Placed Find(json& document, const std::function<bool(const json&)>& matches) {
    for (const Placed& placed : AllElements(document)) {
        if (matches(*placed.element)) {
            return placed;
        }
    }
    ADD_FAILURE() << "no such element in the shipped layout";
    static json none = json::object();
    return {&none, "?"};
}

// An element without a name counts as having an empty one and so matches no real name. BoundTo
// treats a missing bind in the same way.
Placed Named(json& document, const std::string& name) {
    return Find(document, [&name](const json& e) { return e.value("name", "") == name; });
}

Placed BoundTo(json& document, const std::string& binding) {
    return Find(document, [&binding](const json& e) { return e.value("bind", "") == binding; });
}

// Asks for the button first because operator[] on a const json requires the key to exist. For the
// same reason a button passed in here must have its actions array. One matching entry is enough,
// whatever else the button runs.
bool Runs(const json& element, const std::string& action) {
    if (!element.contains("button")) {
        return false;
    }
    for (const json& name : element["button"]["actions"]) {
        if (name == action) {
            return true;
        }
    }
    return false;
}

// The one problem a change gives, or a failure saying how many it gave.
std::string OnlyProblem(const json& document) {
    // When the count is wrong, the message shows the second, unexpected line. With no problem at
    // all the result is an empty string, so the caller's comparison fails instead of reading an
    // empty vector.
    const std::vector<std::string> problems = ProblemsOf(document);
    EXPECT_EQ(problems.size(), 1u) << (problems.size() > 1 ? problems[1] : "none");
    return problems.empty() ? "" : problems.front();
}

// Gives the JSON key of the part a binding fills. Other kinds of binding give null, since they
// have no such part to take away, and the caller then skips its wrong-kind case.
const char* PartKey(game::UiBindKind kind) {
    switch (kind) {
        case game::UiBindKind::Text:
            return "text";
        case game::UiBindKind::Image:
            return "image";
        case game::UiBindKind::View:
            return "view";
        default:
            return nullptr;
    }
}

TEST(UiLayoutNeedsTest, EachBindingTakenAwayIsOneLineNamingTheField) {
    // Each case damages a fresh copy in a single way. The path found in one copy is used for the
    // later ones too, which works because all of them come from the same file and none of the
    // changes moves an element.
    for (const game::UiBinding& binding : game::UiBindings::Bindings()) {
        const std::string name(binding.name);
        SCOPED_TRACE(name);
        json removed = ShippedUi();
        // With the bind gone there is no element to point at, so the line names just "bind" and
        // the binding it wanted. rfind(text, 0) == 0 tests that the line starts with the text.
        BoundTo(removed, name).element->erase("bind");
        const std::vector<std::string> problems = ProblemsOf(removed);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(
            problems[0].rfind(
                "game-ui.json: field \"bind\": expected an element bound to \"" + name + "\"", 0),
            0u)
            << problems[0];
        // Unbound, the switched-off holder of the last shot's line hides that line for good.
        EXPECT_EQ(problems.size(), binding.switchedOnByTheGame ? 2u : 1u) << problems.back();

        // A misspelt name is blamed on the element that has it. It must not be reported a second
        // time as a missing binding, so exactly one line is expected.
        json renamed = ShippedUi();
        const Placed bound = BoundTo(renamed, name);
        (*bound.element)["bind"] = name + "Old";
        EXPECT_EQ(OnlyProblem(renamed),
                  "game-ui.json: field \"" + bound.path +
                      ".bind\": expected a UI field of the game, such as \"coinText\", got \"" +
                      name + "Old\"");

        if (const char* part = PartKey(binding.kind)) {
            json wrongKind = ShippedUi();
            BoundTo(wrongKind, name).element->erase(part);
            EXPECT_EQ(OnlyProblem(wrongKind),
                      "game-ui.json: field \"" + bound.path +
                          ".bind\": expected a field whose part the element has (text, image or "
                          "view), got \"" +
                          name + "\"");
        }

        // A binding the game switches on by itself may start switched off, and the file is then
        // accepted. Any other has to be active from the start, or what the game writes to it would
        // not be seen.
        json switchedOff = ShippedUi();
        (*BoundTo(switchedOff, name).element)["active"] = false;
        if (binding.switchedOnByTheGame) {
            EXPECT_TRUE(ProblemsOf(switchedOff).empty());
        } else {
            // It may name something inside that the game needs as well.
            EXPECT_EQ(
                OnlyProblem(switchedOff)
                    .rfind("game-ui.json: field \"" + bound.path + ".active\": expected true", 0),
                0u);
        }
    }
}

// Writes the opposite of the state the game expects and checks that the line asks for the right
// one. The upgrade panel is up before Play, so its view is written as false and the line must say
// "expected true".
TEST(UiLayoutNeedsTest, ViewsStartAsTheGameShowsThem) {
    for (const game::UiBinding& binding : game::UiBindings::Bindings()) {
        if (binding.kind != game::UiBindKind::View) {
            continue;
        }
        SCOPED_TRACE(binding.name);
        json flipped = ShippedUi();
        const Placed view = BoundTo(flipped, std::string(binding.name));
        (*view.element)["view"]["visible"] = !binding.shownAtStart;
        EXPECT_EQ(OnlyProblem(flipped).rfind("game-ui.json: field \"" + view.path +
                                                 ".view.visible\": expected " +
                                                 (binding.shownAtStart ? "true" : "false"),
                                             0),
                  0u);
    }
}

TEST(UiLayoutNeedsTest, EachButtonActionTakenAwaySwitchedOffOrHiddenIsOneLine) {
    for (const game::UiAction& action : game::UiBindings::Actions()) {
        const std::string name(action.name);
        SCOPED_TRACE(name);
        json removed = ShippedUi();
        // The action is taken from each button that runs it. If it were left on a second button,
        // the need would still be met and no line would appear.
        for (const Placed& placed : AllElements(removed)) {
            if (Runs(*placed.element, name)) {
                json& actions = (*placed.element)["button"]["actions"];
                actions.erase(std::find(actions.begin(), actions.end(), json(name)));
            }
        }
        EXPECT_EQ(OnlyProblem(removed),
                  "game-ui.json: field \"button.actions\": expected a "
                  "button with the action \"" +
                      name + "\": missing");

        json switchedOff = ShippedUi();
        const Placed button = Find(switchedOff, [&name](const json& e) { return Runs(e, name); });
        (*button.element)["active"] = false;
        EXPECT_EQ(
            OnlyProblem(switchedOff)
                .rfind("game-ui.json: field \"" + button.path + ".active\": expected true", 0),
            0u);

        // The nearest view above the button hides itself after a moment.
        json hidden = ShippedUi();
        // The dot after the path limits the match to elements that enclose the button:
        // "elements[1]." starts "elements[1].children[0]", but the button's own path does not
        // match itself. Parents are listed before children, so the last match kept is the
        // innermost view.
        Placed view;
        for (const Placed& placed : AllElements(hidden)) {
            const bool above = button.path.rfind(placed.path + ".", 0) == 0;
            if (above && placed.element->contains("view")) {
                view = placed;
            }
        }
        // With no view above the button there is nothing to hide it by, so the test stops here
        // rather than write through a null pointer.
        ASSERT_NE(view.element, nullptr);
        (*view.element)["view"]["hideAfter"] = 2;
        // The line names the first action of the button, which can differ from the action of this
        // round when one button runs several.
        EXPECT_EQ(
            OnlyProblem(hidden),
            "game-ui.json: field \"" + view.path +
                ".view.hideAfter\": expected 0, since the view holds the button that runs \"" +
                ((*button.element)["button"]["actions"][0].get<std::string>()) + "\", got 2");
    }
}

TEST(UiLayoutNeedsTest, EachPartTheBuildersFindByNameIsRequired) {
    // Joins the needs of both builders into one list, so that the power-up bar and the upgrade
    // panel go through the same three changes: the part removed, the element renamed, the element
    // switched off.
    std::vector<game::UiNeededPart> needs = game::PowerUpBarBuilder::NeededParts();
    for (game::UiNeededPart& need : game::UpgradePanelBuilder::NeededParts()) {
        needs.push_back(std::move(need));
    }
    // Fixes the number of needs, 6 from the bar and 18 from the panel. A need added or dropped in
    // a builder fails here, and the sum has to be changed along with it.
    ASSERT_EQ(needs.size(), 6u + 18u);
    for (const game::UiNeededPart& need : needs) {
        const std::string part = need.part == game::UiPart::Text    ? "text"
                                 : need.part == game::UiPart::Image ? "image"
                                                                    : "button";
        SCOPED_TRACE(need.element + " " + part);
        const std::string neededBy = ", which " + std::string(need.neededBy) + " needs";
        json withoutPart = ShippedUi();
        // The element stays and loses one part, so the line can give its full path. In the renamed
        // case below no element has the name any more, so that line carries no path.
        const Placed element = Named(withoutPart, need.element);
        element.element->erase(part);
        EXPECT_EQ(OnlyProblem(withoutPart), "game-ui.json: field \"" + element.path + "." + part +
                                                "\": expected the " + part + " of \"" +
                                                need.element + "\"" + neededBy + ": missing");

        json renamed = ShippedUi();
        (*Named(renamed, need.element).element)["name"] = need.element + "Old";
        const std::vector<std::string> problems = ProblemsOf(renamed);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0], "game-ui.json: field \"name\": expected an element named \"" +
                                   need.element + "\"" + neededBy + ": missing");
        // Under another name a power-up button is no longer switched on, nor its count.
        EXPECT_EQ(problems.size(), need.switchedOnByTheGame ? 2u : 1u) << problems.back();

        json switchedOff = ShippedUi();
        (*Named(switchedOff, need.element).element)["active"] = false;
        if (need.switchedOnByTheGame) {
            EXPECT_TRUE(ProblemsOf(switchedOff).empty());
        } else {
            EXPECT_EQ(
                OnlyProblem(switchedOff)
                    .rfind("game-ui.json: field \"" + element.path + ".active\": expected true", 0),
                0u);
        }
    }
}

// Every change of one field of one element: gone, switched off, its view shown or hidden at
// start, or hiding itself.
std::vector<json> OneFieldChanges() {
    std::vector<json> changes;
    const json shipped = ShippedUi();
    // `walk` exists to be listed and looked at; it is never changed, and neither is `shipped`,
    // from which each changed document is copied.
    json walk = shipped;
    const std::vector<Placed> elements = AllElements(walk);
    for (std::size_t index = 0; index < elements.size(); ++index) {
        // Copies the shipped document and applies the change to the element at the same index. The
        // elements have to be listed again for each copy, because the pointers in `elements` lead
        // into `walk`. The finished document is then moved into the result.
        const auto changed = [&](const std::function<void(json&)>& change) {
            json document = shipped;
            change(*AllElements(document)[index].element);
            changes.push_back(std::move(document));
        };
        // Reads the keys from `walk` while the erasing happens in copies, so the iteration is not
        // disturbed. Fields that are objects also lose their inner fields one at a time; arrays,
        // such as children, are removed whole.
        for (const auto& [key, value] : elements[index].element->items()) {
            changed([&key](json& e) { e.erase(key); });
            if (value.is_object()) {
                for (const auto& [inner, ignored] : value.items()) {
                    changed([&key, &inner](json& e) { e[key].erase(inner); });
                }
            }
        }
        // A missing "active" counts as true, so the flip writes false for an element that does not
        // mention it.
        changed([](json& e) { e["active"] = !e.value("active", true); });
        // The check is needed because writing e["view"] on an element without a view would create
        // one, which is more than a change of one field.
        if (elements[index].element->contains("view")) {
            changed([](json& e) { e["view"]["visible"] = !e["view"].value("visible", true); });
            changed([](json& e) { e["view"]["hideAfter"] = 2; });
        }
    }
    return changes;
}

bool ReachableButtonRuns(const UiLayoutDesc& desc, const game::UiLayout& layout,
                         const std::string& action) {
    // Walks the description with a list of its own instead of recursion. The description tells
    // which button runs the action, and the built layout tells whether that button can be reached.
    // The pointers lead into `desc`, which does not change meanwhile.
    std::vector<const game::UiElementDesc*> open;
    for (const game::UiElementDesc& element : desc.elements) {
        open.push_back(&element);
    }
    while (!open.empty()) {
        const game::UiElementDesc& element = *open.back();
        open.pop_back();
        // The children are queued before the element itself is judged, because the `continue`
        // below would otherwise drop the buttons inside an element that is not a matching button.
        for (const game::UiElementDesc& child : element.children) {
            open.push_back(&child);
        }
        if (!element.button ||
            std::find(element.button->actions.begin(), element.button->actions.end(), action) ==
                element.button->actions.end()) {
            continue;
        }
        const engine::GameObject* object = layout.Find(element.name);
        bool hides = false;
        // Climbs from the button itself up to the root, so a ViewAutoHide on the button or on
        // anything above it counts. Whether a view is visible at the moment is not asked.
        for (const engine::Transform* at = &object->transform(); at != nullptr; at = at->parent()) {
            hides = hides || at->gameObject().GetComponent<game::ViewAutoHide>() != nullptr;
        }
        // activeInHierarchy also covers a switched-off parent. One reachable button is enough, so
        // a failed candidate just lets the search go on.
        if (object->activeInHierarchy() && !hides) {
            return true;
        }
    }
    return false;
}

TEST(UiLayoutNeedsTest, WhateverTheReaderAcceptsGivesTheGameAllItNeeds) {
    int accepted = 0;
    const std::vector<json> changes = OneFieldChanges();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        std::vector<std::string> problems;
        engine::JsonReader reader("game-ui.json", problems);
        ASSERT_TRUE(reader.Parse(changes[i].dump()));
        const UiLayoutDesc desc = UiLayoutReader(reader).Read();
        // A refused change is a fine outcome here. What matters is that no accepted one leaves a
        // gap, so the checks below run on the accepted layouts alone.
        if (!problems.empty()) {
            continue;
        }
        ++accepted;
        SCOPED_TRACE("accepted change " + std::to_string(i));
        // A new host, registry and manager for each accepted change, so a field set in an earlier
        // round cannot hide one that this layout leaves unbound.
        engine::ManualClock clock;
        engine::SceneHost host(clock);
        game::GameReferenceManager& registry =
            host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
        game::UiManager& ui = host.CreateObject("ui").AddComponent<game::UiManager>();
        const game::UiLayout layout = game::UiLayoutBuilder::Build(host, desc, registry, ui);
        for (const game::UiBinding& binding : game::UiBindings::Bindings()) {
            EXPECT_TRUE(IsBound(binding.name, registry, ui)) << binding.name;
        }
        // The builders ask by string_view, while the layout looks names up by std::string.
        const auto find = [&layout](std::string_view name) {
            return layout.Find(std::string(name));
        };
        // Runs the game's real wiring of the bar, and of the upgrade panel below. Each has to
        // report success, which ties the reader's list of needed parts to what the builders
        // actually look for.
        EXPECT_TRUE(game::PowerUpBarBuilder::WireBar(find, registry, game::PowerUpSettings{}));
        game::UpgradeSo upgradeSo;
        game::CoinSo coinSo;
        EXPECT_TRUE(game::UpgradePanelBuilder::WirePanel(find, upgradeSo, coinSo));
        for (const game::UiAction& action : game::UiBindings::Actions()) {
            EXPECT_TRUE(ReachableButtonRuns(desc, layout, std::string(action.name))) << action.name;
        }
        // The reader is meant to refuse a changed starting state for these two views, so whatever
        // it accepted must still open with the upgrade panel shown and the win view hidden.
        EXPECT_EQ(registry.upgradeView->state(), engine::UIViewState::Visible);
        EXPECT_EQ(registry.winView->state(), engine::UIViewState::NotVisible);
        game::GameReferenceManager::Instance = nullptr;
    }
    // Guards against an empty success: if the reader refused almost everything, the loop would
    // check next to nothing and still pass.
    EXPECT_GT(accepted, 100) << "of " << changes.size() << " changes";
}

}  // namespace
