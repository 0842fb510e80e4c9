/*
 * Drives a view's fades frame by frame and checks its state, the alpha of its CanvasGroup and the
 * number of completion events. The view starts out visible, so a test that needs a fade in first
 * hides it with SetVisibleImmediate, which raises no event. Stopping one frame short of the end
 * and then taking one more step pins the frame on which a fade completes.
 */
#include "engine/ui/UIView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class UIViewTest : public testing_support::UiFixture {
protected:
    UIViewTest() : view(MakeView(MakeCanvas())) {
        view.OnShowComplete.Subscribe(this, [this] { ++shown; });
        view.OnHideComplete.Subscribe(this, [this] { ++hidden; });
    }

    float alpha() const { return view.GetComponent<CanvasGroup>()->alpha(); }

    // Frames (of kFrame seconds) that a fade of `seconds` needs to finish.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }

    UIView& view;
    int shown = 0;
    int hidden = 0;
};

TEST_F(UIViewTest, ShowsAndHidesInUnscaledTimeEvenWhenTheGameIsPaused) {
    view.SetVisibleImmediate(false);
    Time::SetTimeScale(0.0f);
    const int showFrames = FramesFor(view.showDuration);

    view.Show();
    EXPECT_EQ(view.state(), UIViewState::Showing);
    Step(showFrames - 1);
    EXPECT_EQ(view.state(), UIViewState::Showing);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    Step();
    EXPECT_EQ(view.state(), UIViewState::Visible);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(shown, 1);

    view.Hide();
    EXPECT_EQ(view.state(), UIViewState::Hiding);
    Step(FramesFor(view.hideDuration) - 1);
    EXPECT_EQ(view.state(), UIViewState::Hiding);
    Step();
    EXPECT_EQ(view.state(), UIViewState::NotVisible);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(UIViewTest, ShowWhenVisibleAndHideWhenHiddenDoNothing) {
    view.Show();
    EXPECT_EQ(view.state(), UIViewState::Visible);
    view.SetVisibleImmediate(false);
    view.Hide();
    EXPECT_EQ(view.state(), UIViewState::NotVisible);
    // Waits longer than a whole hide, so that an event from a wrongly started fade would be
    // counted.
    Step(FramesFor(view.hideDuration) + 1);
    EXPECT_EQ(shown + hidden, 0);
}

TEST_F(UIViewTest, ShowWhileHidingTurnsBackFromTheAlphaReached) {
    view.Hide();
    Step(3);
    const float alphaAtTurn = alpha();
    ASSERT_LT(alphaAtTurn, 1.0f);

    view.Show();
    EXPECT_EQ(view.state(), UIViewState::Showing);
    view.Show();  // already on its way: changes nothing
    Step();
    EXPECT_GT(alpha(), alphaAtTurn) << "fades up from where it was";
    // Fading up from alpha a takes 1 - a of the full duration. One frame of it has already been
    // stepped, hence the -1.
    Step(FramesFor(view.showDuration * (1.0f - alphaAtTurn)) - 1);
    EXPECT_EQ(view.state(), UIViewState::Visible);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0) << "the hide never finished";
}

TEST_F(UIViewTest, SetVisibleImmediateEndsAFadeWithoutEvents) {
    view.Hide();
    Step();
    view.SetVisibleImmediate(true);
    EXPECT_EQ(view.state(), UIViewState::Visible);
    EXPECT_EQ(alpha(), 1.0f);
    Step(FramesFor(view.hideDuration) + 1);
    EXPECT_EQ(view.state(), UIViewState::Visible);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(shown + hidden, 0);
}

TEST_F(UIViewTest, AViewDestroyedMidFadeFiresNothing) {
    // Read before the destruction, since the view must not be touched once its object is gone.
    const int hideFrames = FramesFor(view.hideDuration);
    view.Hide();
    Step();
    host.Destroy(view.gameObject());
    Step(hideFrames + 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(host.tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace engine
