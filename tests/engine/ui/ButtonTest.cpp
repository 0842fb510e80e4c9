/*
 * Checks when a button click fires, is refused or is ignored, first by calling Click directly and
 * then through pointer events. The first half runs one table of cases over the state of the
 * button, its group and its view. The second half queues presses, moves and releases, then steps
 * the scene so that they are handled, and compares the click counter that comes from the fixture.
 * The last test builds its own host and input so that the UI input can be destroyed before them.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Cases are filled by position, and the six bools convert silently, so a reordered field would
// still compile and change what the table means. No case sets both `fires` and `refuses`.
struct GateCase {
    std::string name;
    bool interactable;
    bool groupInteractable;
    UIViewState viewState;
    bool active;
    bool enabled;
    bool fires;
    bool refuses;  // tells the player why instead
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

// Brings a Visible view into `state` the way game code would.
void PutViewInto(UIView& view, UIViewState state) {
    // Show and Hide are transitions and need the opposite starting point: Showing is reached from
    // a hidden view, Hiding from a visible one. The two settled states need the immediate call
    // alone.
    const bool startsVisible = state == UIViewState::Visible || state == UIViewState::Hiding;
    view.SetVisibleImmediate(startsVisible);
    if (state == UIViewState::Showing)
        view.Show();
    if (state == UIViewState::Hiding)
        view.Hide();
}

class ButtonGateTest : public testing_support::UiFixture,
                       public testing::WithParamInterface<GateCase> {};

TEST_P(ButtonGateTest, ClickFiresOnlyWhenTheButtonIsUsable) {
    const GateCase& c = GetParam();
    UIView& view = MakeView(MakeCanvas());
    view.gameObject().AddComponent<CanvasGroup>().interactable = c.groupInteractable;
    Button& button = MakeButton(*view.GetComponent<RectTransform>(), {0.0f, 0.0f});
    button.interactable = c.interactable;
    button.gameObject().SetActive(c.active);
    button.SetEnabled(c.enabled);
    PutViewInto(view, c.viewState);
    // Stops here if the view did not reach the wanted state, since the results below would then
    // say nothing about this case.
    ASSERT_EQ(view.state(), c.viewState);

    int refusals = 0;
    button.onRefusedClick.Subscribe(this, [&refusals] { ++refusals; });
    // IsRefusing is asked before the click, so it has to foretell what Click then does: a refused
    // click returns false, leaves `clicks` alone and raises onRefusedClick once.
    EXPECT_EQ(button.IsRefusing(), c.refuses);
    EXPECT_EQ(button.Click(), c.fires);
    EXPECT_EQ(clicks, c.fires ? 1 : 0);
    EXPECT_EQ(refusals, c.refuses ? 1 : 0);
}

// A refusal needs the button's own `interactable` to be the one thing in the way. With a visible
// or showing view it refuses; add a hidden view, a group that is not interactable or an inactive
// object and the click is ignored without a word. A showing view already takes clicks, a hiding
// one no longer does.
INSTANTIATE_TEST_SUITE_P(
    Gates, ButtonGateTest,
    testing::Values(
        GateCase{"Usable", true, true, UIViewState::Visible, true, true, true, false},
        GateCase{"ShowingView", true, true, UIViewState::Showing, true, true, true, false},
        GateCase{"NotInteractable", false, true, UIViewState::Visible, true, true, false, true},
        GateCase{"NotInteractableInAShowingView", false, true, UIViewState::Showing, true, true,
                 false, true},
        GateCase{"NotInteractableInAHiddenView", false, true, UIViewState::NotVisible, true, true,
                 false, false},
        GateCase{"NotInteractableInAGroupThatIsNot", false, false, UIViewState::Visible, true, true,
                 false, false},
        GateCase{"NotInteractableAndInactive", false, true, UIViewState::Visible, false, true,
                 false, false},
        GateCase{"GroupNotInteractable", true, false, UIViewState::Visible, true, true, false,
                 false},
        GateCase{"HidingView", true, true, UIViewState::Hiding, true, true, false, false},
        GateCase{"HiddenView", true, true, UIViewState::NotVisible, true, true, false, false},
        GateCase{"InactiveObject", true, true, UIViewState::Visible, false, true, false, false},
        GateCase{"DisabledButton", true, true, UIViewState::Visible, true, false, false, false}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

class PointerClickTest : public testing_support::UiFixture {
protected:
    PointerClickTest()
        : view(MakeView(MakeCanvas())),
          button(MakeButton(*view.GetComponent<RectTransform>(), {0.0f, 0.0f})),
          other(MakeButton(*view.GetComponent<RectTransform>(), {200.0f, 0.0f})) {}

    // Each point on a button lies 10 right of and 10 above the position that button is given in
    // the constructor, so moving a button means moving its point.
    static constexpr Vector2 kOnButton{10.0f, 10.0f};
    static constexpr Vector2 kOnOther{210.0f, 10.0f};
    static constexpr Vector2 kOnNothing{600.0f, 600.0f};

    // `view` must stay declared before the buttons: members are initialised in declaration order,
    // and both button initialisers read it.
    UIView& view;
    Button& button;
    Button& other;
};

TEST_F(PointerClickTest, APressAndReleaseOnTheSameButtonClicksIt) {
    ClickAt(kOnButton);
    EXPECT_EQ(clicks, 1) << "press and release in one frame";

    input.PushPointerDown(kOnButton.x, kOnButton.y);
    Step();
    EXPECT_EQ(clicks, 1) << "not before the release";
    // The move and the release are queued together and handled in one Step, so the pointer visits
    // the other button while the press is still held.
    input.PushPointerMove(kOnOther.x, kOnOther.y);
    input.PushPointerUp(kOnButton.x, kOnButton.y);
    Step();
    EXPECT_EQ(clicks, 2) << "moving away and back in between does not matter";
}

// A greyed-out button still answers the pointer, through onRefusedClick only, and only for
// a press and release on it.
TEST_F(PointerClickTest, AClickOnARefusingButtonIsReportedAsRefused) {
    int refusals = 0;
    button.onRefusedClick.Subscribe(this, [&refusals] { ++refusals; });
    button.interactable = false;
    ClickAt(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, 1);
    input.PushPointerDown(kOnButton.x, kOnButton.y);
    input.PushPointerUp(kOnOther.x, kOnOther.y);
    Step();
    EXPECT_EQ(refusals, 1) << "released elsewhere";
    button.interactable = true;
    ClickAt(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refusals, 1);
}

// The release comes a frame after the press, so the pressed button has to be remembered between
// frames and compared with the one under the release. The strokes cover both directions between
// the buttons, and entering and leaving empty space.
TEST_F(PointerClickTest, PressAndReleaseOnDifferentPlacesClickNothing) {
    const std::pair<Vector2, Vector2> strokes[] = {{kOnButton, kOnOther},
                                                   {kOnOther, kOnButton},
                                                   {kOnNothing, kOnButton},
                                                   {kOnButton, kOnNothing}};
    for (const auto& [press, release] : strokes) {
        input.PushPointerDown(press.x, press.y);
        Step();
        input.PushPointerUp(release.x, release.y);
        Step();
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerClickTest, HiddenAndHidingViewsTakeNoClicks) {
    view.Hide();
    ClickAt(kOnButton);
    // Shows that the hide was still running after the click, so the zero below stands for Hiding
    // and not for a view already hidden.
    EXPECT_EQ(view.state(), UIViewState::Hiding);
    EXPECT_EQ(clicks, 0) << "hiding";

    view.SetVisibleImmediate(false);
    ClickAt(kOnButton);
    EXPECT_EQ(clicks, 0) << "hidden";
}

// A press taken while the view was usable is not enough; the view's state counts again at the
// release.
TEST_F(PointerClickTest, AViewThatStartsHidingBetweenPressAndReleaseTakesNoClick) {
    input.PushPointerDown(kOnButton.x, kOnButton.y);
    Step();
    view.Hide();
    input.PushPointerUp(kOnButton.x, kOnButton.y);
    Step();
    EXPECT_EQ(clicks, 0);
}

// The press outlives its button here. A frame runs after Destroy, and the release then lands where
// the button was, so the input must not reach for the destroyed object.
TEST_F(PointerClickTest, AButtonDestroyedWhilePressedIsForgotten) {
    input.PushPointerDown(kOnButton.x, kOnButton.y);
    Step();
    host.Destroy(button.gameObject());
    Step();
    input.PushPointerUp(kOnButton.x, kOnButton.y);
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerClickTest, PointerIsOverUiOverAVisibleButtonOnly) {
    const auto overUiAt = [this](Vector2 point) {
        input.PushPointerMove(point.x, point.y);
        Step();
        return Input::IsPointerOverUI();
    };
    EXPECT_TRUE(overUiAt(kOnButton));
    EXPECT_FALSE(overUiAt(kOnNothing));

    view.SetVisibleImmediate(false);
    EXPECT_FALSE(overUiAt(kOnButton));
}

// The host and the input system outlive the UiInput in the inner block, so whatever it registered
// with either must be gone when the block ends. Otherwise the query or the next frame would call
// into a destroyed object.
TEST(UiInputLifetimeTest, LeavingRemovesThePointerOverUiTest) {
    engine::ManualClock clock;
    SceneHost host(clock);
    InputSystem input(host);
    {
        UiInput ui(host, input);
        GameObject& canvas = host.CreateObject("canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.CreateChild("button").AddComponent<RectTransform>();
        canvas.transform().GetChild(0).gameObject().AddComponent<Button>();
        input.PushPointerMove(640.0f, 360.0f);
        clock.Advance(0.02);
        host.RunFrame();
        // Without this the false after the block would prove nothing, as the pointer might never
        // have been over the button.
        ASSERT_TRUE(input.IsPointerOverUi());
    }
    EXPECT_FALSE(input.IsPointerOverUi());
    clock.Advance(0.02);
    host.RunFrame();  // the host no longer calls the one that went
}

}  // namespace
}  // namespace engine
