/*
 * Checks how a canvas sizes itself to the screen, which elements it collects for drawing and which
 * one a pointer hits. The scale tests set the screen and the canvas fields and then read the scale
 * factor, which already reflects each change on the next call. The other tests build small
 * hierarchies and compare CollectElements and Raycast, which treat hiding views and see-through
 * images differently. The last one asks the UI input instead of a canvas, to choose between two
 * canvases.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// `match` weighs the two screen-to-reference ratios: 0 takes the width's, 1 the height's.
struct ScaleCase {
    std::string name;
    int screenWidth;
    int screenHeight;
    Vector2 reference;
    float match;
    float expectedScale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaleTest : public testing_support::UiFixture,
                        public testing::WithParamInterface<ScaleCase> {};

// The scale is screen pixels per canvas unit, so both the canvas size and a converted point are
// the screen value divided by it.
TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Canvas& canvas = MakeCanvas();
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.expectedScale);
    EXPECT_FLOAT_EQ(canvas.size().x, static_cast<float>(c.screenWidth) / c.expectedScale);
    EXPECT_FLOAT_EQ(canvas.ScreenToCanvas({100.0f, 50.0f}).y, 50.0f / c.expectedScale);
}

// At 2560 x 720 the ratios are 2 for the width and 1 for the height. Half way between them is
// sqrt(2), about 1.41, and not 1.5, because the blend multiplies powers of the ratios instead of
// averaging them. With equal ratios the match makes no difference, as in the 0.3 case. One zero
// side in the reference is enough to turn scaling off.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    testing::Values(ScaleCase{"SameAsReference", 1280, 720, {1280.0f, 720.0f}, 0.5f, 1.0f},
                    ScaleCase{"DoubleBothWays", 2560, 1440, {1280.0f, 720.0f}, 0.3f, 2.0f},
                    ScaleCase{"WideFollowingWidth", 2560, 720, {1280.0f, 720.0f}, 0.0f, 2.0f},
                    ScaleCase{"WideFollowingHeight", 2560, 720, {1280.0f, 720.0f}, 1.0f, 1.0f},
                    ScaleCase{"WideBlended", 2560, 720, {1280.0f, 720.0f}, 0.5f, std::sqrt(2.0f)},
                    ScaleCase{"NoReferenceKeepsPixels", 1920, 1080, {0.0f, 720.0f}, 0.5f, 1.0f}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

class CanvasTest : public testing_support::UiFixture {};

// Alpha multiplies down the chain, 0.5 * 0.5 = 0.25 for `inner`, and does not leak to the next
// sibling, so `last` is back at 1. The order is parent before child, then siblings in the order
// they were made.
TEST_F(CanvasTest, CollectsActiveElementsInHierarchyOrderWithInheritedAlpha) {
    Canvas& canvas = MakeCanvas();
    GameObject& outer = MakeElement(canvas, "outer", {0.0f, 0.0f}, {100.0f, 100.0f});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner =
        MakeElement(*outer.GetComponent<RectTransform>(), "inner", {0.0f, 0.0f}, {10.0f, 10.0f});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeElement(canvas, "off", {0.0f, 0.0f}, {10.0f, 10.0f}).SetActive(false);
    MakeElement(canvas, "last", {0.0f, 0.0f}, {10.0f, 10.0f});

    std::vector<std::string> names;
    std::vector<float> alphas;
    for (const CanvasElement& element : canvas.CollectElements()) {
        names.push_back(element.transform->gameObject().name);
        alphas.push_back(element.state.alpha);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"canvas", "outer", "inner", "last"}));
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.5f, 0.25f, 1.0f}));
}

// `below` spans x from 0 to 200 and `above` from 100 to 300, so 150 lies on both and 50 on the
// first alone. The label is the last sibling and covers both, but lets the pointer through because
// its raycastTarget is off.
TEST_F(CanvasTest, RaycastFindsTheTopmostElementThatCatchesThePointer) {
    Canvas& canvas = MakeCanvas();
    Button& below = MakeButton(canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    Button& above = MakeButton(canvas, {100.0f, 0.0f}, {200.0f, 100.0f});
    GameObject& label = MakeElement(canvas, "label", {0.0f, 0.0f}, {300.0f, 100.0f});
    label.AddComponent<Text>().raycastTarget = false;

    EXPECT_EQ(canvas.Raycast({150.0f, 50.0f}).button, &above) << "later sibling is on top";
    EXPECT_EQ(canvas.Raycast({50.0f, 50.0f}).button, &below);
    EXPECT_FALSE(canvas.Raycast({350.0f, 50.0f})) << "outside every element";

    above.gameObject().SetActive(false);
    EXPECT_EQ(canvas.Raycast({150.0f, 50.0f}).button, &below) << "inactive is skipped";
}

// The player's UI scale multiplies the screen's: what is drawn (CanvasToScreen) and what is hit
// (Raycast) move together, and a scale that is not positive counts as 1.
TEST_F(CanvasTest, TheUserScaleGrowsWhatIsDrawnAndWhatIsHitAlike) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {100.0f, 100.0f}, {100.0f, 50.0f});
    const RectTransform& rect = *button.GetComponent<RectTransform>();
    EXPECT_FALSE(canvas.Raycast({250.0f, 250.0f}));

    canvas.userScale = 2.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    const Rect drawn = canvas.CanvasToScreen(rect.worldRect());
    EXPECT_FLOAT_EQ(drawn.x, 200.0f);
    EXPECT_FLOAT_EQ(drawn.width, 200.0f);
    // At scale 2 the button covers 200 to 400 by 200 to 300 on screen. The point (390, 290)
    // becomes (195, 145) on the canvas, inside; (150, 150) becomes (75, 75), outside.
    EXPECT_EQ(canvas.Raycast({390.0f, 290.0f}).button, &button) << "inside the drawn rectangle";
    EXPECT_FALSE(canvas.Raycast({150.0f, 150.0f})) << "where it was, now outside";

    canvas.userScale = -1.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

// A larger UI stops where the canvas would get smaller than its layout needs, never below the
// screen's own scale; a smaller one always shrinks.
TEST_F(CanvasTest, TheUserScaleGrowsOnlyWhileTheLayoutStillFits) {
    Canvas& canvas = MakeCanvas();
    canvas.leastSize = {1000.0f, 600.0f};
    canvas.userScale = 2.0f;
    // The width would allow 1280 / 1000 = 1.28, so the height is the tighter limit and the wanted
    // scale of 2 is cut to 1.2.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.2f) << "720 / 600";
    EXPECT_FLOAT_EQ(canvas.size().y, 600.0f);
    Screen::SetSize(2560, 1440);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.4f) << "the same fit at twice the pixels";
    canvas.leastSize = {1600.0f, 900.0f};
    // The layout would fit at 1440 / 900 = 1.6, less than the screen's own scale of 2, so the
    // limit gives way and 2 stays.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f) << "a layout larger than the screen grows not";
    canvas.userScale = 0.75f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
}

// A portrait window keeps what the layout must show on screen: the scale shrinks until the
// canvas holds fitSize, and a screen that holds it already keeps the blended scale.
TEST_F(CanvasTest, AFitSizeShrinksTheScaleOnScreensThatCannotHoldIt) {
    Canvas& canvas = MakeCanvas();
    canvas.fitSize = {940.0f, 600.0f};
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f) << "1280 x 720 holds it";
    Screen::SetSize(500, 700);
    // The blended scale would be about 0.62, at which the canvas is only some 812 wide. The width
    // needs 500 / 940, about 0.53, and the smaller value wins.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 500.0f / 940.0f);
    EXPECT_FLOAT_EQ(canvas.size().x, 940.0f);
    Screen::SetSize(1280, 400);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 400.0f / 600.0f) << "a low window too";
    canvas.userScale = 0.5f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 200.0f / 600.0f) << "a smaller UI shrinks from there";
    // One zero side switches the whole limit off, though the height of 600 would still call for
    // 400 / 600. What remains is the blend of 1 for the width and 400 / 720 for the height.
    canvas.fitSize = {0.0f, 600.0f};
    canvas.userScale = 1.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), std::sqrt(400.0f / 720.0f)) << "no limit";
}

TEST_F(CanvasTest, AClickOnAButtonsIconReachesTheButton) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {0.0f, 0.0f});
    GameObject& icon = MakeElement(button, "icon", {10.0f, 10.0f}, {20.0f, 20.0f});
    icon.AddComponent<Image>();

    // `element` is the topmost thing hit, while `button` is looked up from there through the
    // parents, so the two can belong to different objects.
    const UiHit hit = canvas.Raycast({15.0f, 15.0f});
    EXPECT_EQ(hit.element, icon.GetComponent<RectTransform>());
    EXPECT_EQ(hit.button, &button);
}

TEST_F(CanvasTest, GroupsAndBlockersDecideWhatThePointerReaches) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {0.0f, 0.0f});
    GameObject& cover = MakeElement(canvas, "cover", {0.0f, 0.0f}, {100.0f, 50.0f});
    Image& coverImage = cover.AddComponent<Image>();
    coverImage.color.a = 0.0f;  // see-through, yet in the way
    CanvasGroup& buttonGroup = button.gameObject().AddComponent<CanvasGroup>();
    const Vector2 point{10.0f, 10.0f};

    EXPECT_EQ(canvas.Raycast(point).element, cover.GetComponent<RectTransform>());
    EXPECT_EQ(canvas.Raycast(point).button, nullptr) << "the cover swallows the click";

    coverImage.raycastTarget = false;
    // With the cover out of the way the same point reaches the button, which shows that the cover
    // alone had stopped it.
    EXPECT_EQ(canvas.Raycast(point).button, &button);

    buttonGroup.interactable = false;
    EXPECT_EQ(canvas.Raycast(point).element, button.GetComponent<RectTransform>())
        << "a group that is not interactable still stops the pointer";
    EXPECT_EQ(canvas.Raycast(point).button, nullptr);

    // `interactable` takes away the button but keeps the hit; `blocksRaycasts` takes away the hit
    // itself, so the pointer passes through.
    buttonGroup.blocksRaycasts = false;
    EXPECT_FALSE(canvas.Raycast(point));

    buttonGroup.SetEnabled(false);
    EXPECT_EQ(canvas.Raycast(point).button, &button) << "a disabled group has no effect";
}

TEST_F(CanvasTest, AHiddenViewIsNotDrawnAndAHidingOneIsDrawnButNotHit) {
    Canvas& canvas = MakeCanvas();
    UIView& view = MakeView(canvas);
    MakeButton(*view.GetComponent<RectTransform>(), {0.0f, 0.0f});
    const auto drawnCount = [&] { return canvas.CollectElements().size(); };
    // Measured while the view is visible, so the test does not depend on how many elements the
    // helpers create.
    const std::size_t everything = drawnCount();

    view.Hide();
    EXPECT_EQ(drawnCount(), everything);
    EXPECT_FALSE(canvas.Raycast({10.0f, 10.0f}));

    view.SetVisibleImmediate(false);
    EXPECT_EQ(drawnCount(), 1u) << "only the canvas itself";
    EXPECT_FALSE(canvas.Raycast({10.0f, 10.0f}));
}

// `second` is enabled later but starts with the lower order, so `first` wins. Raising it to 1
// makes a tie, which the later one takes, and the new order counts at once. An inactive canvas
// drops out altogether.
TEST_F(CanvasTest, TheHighestSortingOrderWinsAndTiesGoToTheLastEnabled) {
    Canvas& first = MakeCanvas(1);
    Button& firstButton = MakeButton(first, {0.0f, 0.0f});
    Canvas& second = MakeCanvas(0);
    Button& secondButton = MakeButton(second, {0.0f, 0.0f});
    const Vector2 point{10.0f, 10.0f};

    EXPECT_EQ(ui.Raycast(point).button, &firstButton);
    second.sortingOrder = 1;
    EXPECT_EQ(ui.Raycast(point).button, &secondButton);
    second.gameObject().SetActive(false);
    EXPECT_EQ(ui.Raycast(point).button, &firstButton);
}

}  // namespace
}  // namespace engine
