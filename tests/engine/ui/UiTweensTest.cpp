/*
 * Runs the position and alpha tweens on one panel through the host's tween runner and checks the
 * values they reach. The panel starts at y 10 and full alpha, so a value strictly between start
 * and end shows a tween under way. The clock they follow and their removal with the panel are
 * checked too.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class UiTweensTest : public testing_support::UiFixture {
protected:
    UiTweensTest()
        : element(MakeElement(MakeCanvas(), "panel", {0.0f, 10.0f}, {100.0f, 100.0f})),
          rect(*element.GetComponent<RectTransform>()),
          group(element.AddComponent<CanvasGroup>()) {}

    static constexpr float kDuration = 0.1f;
    // 0.1 s is five frames; the sixth is a spare against rounding in the summed frame times.
    static constexpr int kFramesToFinish = 6;  // 0.12 s of 0.02 s frames

    // Must stay declared before rect and group: members initialise in declaration order, and both
    // are taken from this object.
    GameObject& element;
    RectTransform& rect;
    CanvasGroup& group;
};

TEST_F(UiTweensTest, MoveTheAnchoredYAndTheAlphaToTheirEnds) {
    UiTweens::AnchorPosY(host.tweens(), rect, 50.0f, kDuration);
    UiTweens::Fade(host.tweens(), group, 0.25f, kDuration);
    Step();
    EXPECT_GT(rect.anchoredPosition.y, 10.0f);
    EXPECT_LT(rect.anchoredPosition.y, 50.0f);
    EXPECT_LT(group.alpha(), 1.0f);

    Step(kFramesToFinish);
    EXPECT_EQ(rect.anchoredPosition, Vector2(0.0f, 50.0f));
    EXPECT_EQ(group.alpha(), 0.25f);
}

TEST_F(UiTweensTest, RunInGameTimeUnlessToldOtherwise) {
    Time::SetTimeScale(0.0f);
    UiTweens::AnchorPosY(host.tweens(), rect, 50.0f, kDuration);
    UiTweens::Fade(host.tweens(), group, 0.0f, kDuration).SetUpdate(true);
    Step(kFramesToFinish);
    EXPECT_EQ(rect.anchoredPosition.y, 10.0f) << "paused";
    EXPECT_EQ(group.alpha(), 0.0f) << "unscaled";
}

TEST_F(UiTweensTest, DieWithTheirObject) {
    UiTweens::AnchorPosY(host.tweens(), rect, 50.0f, kDuration);
    UiTweens::Fade(host.tweens(), group, 0.0f, kDuration);
    Step();
    host.Destroy(element);
    Step(2);  // gone at the end of the first, dropped by the runner in the second
    EXPECT_EQ(host.tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace engine
