/*
 * Checks how a rectangle is worked out from its anchors, pivot, offset and size. The table tests
 * hand RectIn a parent rectangle directly, with no scene or canvas. The last test builds a real
 * hierarchy and checks that worldRect applies the same rule down the parent chain, and that the
 * screen scale enters only when the canvas converts the result. Positions are the corner with the
 * smallest x and y, and y grows upwards.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"

namespace engine {

// Lets a failed comparison print its numbers. It has to stay in `engine` beside Rect, outside the
// unnamed namespace: the test library finds it through the namespace of its argument, and that
// lookup would not see it in there.
std::ostream& operator<<(std::ostream& os, const Rect& rect) {
    return os << "{" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height
              << "}";
}

namespace {

// Filled by position, and five neighbouring fields share the type Vector2, so swapping two of them
// would compile and quietly test another layout.
struct LayoutCase {
    std::string name;
    Rect parent;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expected;
};

// Found by the test library because it sits in the same unnamed namespace as LayoutCase; a failing
// case then shows its name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectFromAnchorsPivotAndOffsets) {
    const LayoutCase& c = GetParam();
    RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    EXPECT_EQ(rect.RectIn(c.parent), c.expected);
}

// Starts away from the origin and is not square, so a forgotten parent offset or a mix-up of width
// and height shows in the results.
constexpr Rect kParent{100.0f, 50.0f, 200.0f, 100.0f};

// The size is the span between the anchors plus sizeDelta. The pivot point lies at the pivot's
// fraction of that span, moved by anchoredPosition, and the rectangle is laid around it. For
// TopRightCornerPivotInside the anchors meet at (300, 150), the offset gives (295, 145), and a
// pivot of (1, 1) takes off the full 20 x 10, leaving (275, 135). For StretchedWithInset the width
// is 200 - 20 = 180, and centred on x = 200 it starts at 110.
INSTANTIATE_TEST_SUITE_P(Anchors, RectLayoutTest,
                         testing::Values(LayoutCase{"CentredByDefault",
                                                    kParent,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.0f, 0.0f},
                                                    {20.0f, 10.0f},
                                                    {190.0f, 95.0f, 20.0f, 10.0f}},
                                         LayoutCase{"BottomLeftCornerWithOffset",
                                                    kParent,
                                                    {0.0f, 0.0f},
                                                    {0.0f, 0.0f},
                                                    {0.0f, 0.0f},
                                                    {5.0f, 6.0f},
                                                    {20.0f, 10.0f},
                                                    {105.0f, 56.0f, 20.0f, 10.0f}},
                                         LayoutCase{"TopRightCornerPivotInside",
                                                    kParent,
                                                    {1.0f, 1.0f},
                                                    {1.0f, 1.0f},
                                                    {1.0f, 1.0f},
                                                    {-5.0f, -5.0f},
                                                    {20.0f, 10.0f},
                                                    {275.0f, 135.0f, 20.0f, 10.0f}},
                                         LayoutCase{"PivotMovesTheRectNotTheAnchor",
                                                    kParent,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.0f, 1.0f},
                                                    {0.0f, 0.0f},
                                                    {20.0f, 10.0f},
                                                    {200.0f, 90.0f, 20.0f, 10.0f}},
                                         LayoutCase{"StretchedFillsTheParent",
                                                    kParent,
                                                    {0.0f, 0.0f},
                                                    {1.0f, 1.0f},
                                                    {0.5f, 0.5f},
                                                    {0.0f, 0.0f},
                                                    {0.0f, 0.0f},
                                                    kParent},
                                         LayoutCase{"StretchedWithInset",
                                                    kParent,
                                                    {0.0f, 0.0f},
                                                    {1.0f, 1.0f},
                                                    {0.5f, 0.5f},
                                                    {0.0f, 0.0f},
                                                    {-20.0f, -10.0f},
                                                    {110.0f, 55.0f, 180.0f, 90.0f}},
                                         LayoutCase{"StretchedAcrossTheBottom",
                                                    kParent,
                                                    {0.0f, 0.0f},
                                                    {1.0f, 0.0f},
                                                    {0.5f, 0.0f},
                                                    {0.0f, 10.0f},
                                                    {0.0f, 30.0f},
                                                    {100.0f, 60.0f, 200.0f, 30.0f}},
                                         LayoutCase{"RightHalf",
                                                    kParent,
                                                    {0.5f, 0.0f},
                                                    {1.0f, 1.0f},
                                                    {0.5f, 0.5f},
                                                    {0.0f, 0.0f},
                                                    {0.0f, 0.0f},
                                                    {200.0f, 50.0f, 100.0f, 100.0f}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

class RectTransformTest : public testing_support::UiFixture {};

// The child keeps its default anchors and pivot, which centre it in the parent's rectangle. The
// holder between them has no RectTransform, and must neither break the chain nor shift it.
TEST_F(RectTransformTest, WorldRectFollowsTheParentChainInCanvasPixels) {
    Screen::SetSize(2560, 1440);  // twice the reference: the canvas stays 1280 x 720
    Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "panel", {0.0f, 0.0f}, {400.0f, 200.0f});
    auto& panelRect = *panel.GetComponent<RectTransform>();
    // One argument sets both anchors, so the panel keeps its 400 x 200 instead of stretching.
    panelRect.SetAnchors({1.0f, 1.0f});
    panelRect.pivot = {1.0f, 1.0f};
    // A plain object between two elements passes its parent's rect on.
    GameObject& holder = panel.CreateChild("holder");
    auto& child = holder.CreateChild("child").AddComponent<RectTransform>();
    child.sizeDelta = {40.0f, 20.0f};

    EXPECT_EQ(canvas.GetComponent<RectTransform>()->worldRect(),
              (Rect{0.0f, 0.0f, 1280.0f, 720.0f}));
    // The panel's top right corner sits on the canvas's: 1280 - 400 = 880 and 720 - 200 = 520.
    EXPECT_EQ(panelRect.worldRect(), (Rect{880.0f, 520.0f, 400.0f, 200.0f}));
    // The panel's centre is (1080, 620), and half of 40 x 20 taken off gives (1060, 610).
    EXPECT_EQ(child.worldRect(), (Rect{1060.0f, 610.0f, 40.0f, 20.0f}));
    // The scale is 2 here, 2560 / 1280, and it multiplies position and size alike.
    EXPECT_EQ(canvas.CanvasToScreen(child.worldRect()), (Rect{2120.0f, 1220.0f, 80.0f, 40.0f}));
}

}  // namespace
}  // namespace engine
