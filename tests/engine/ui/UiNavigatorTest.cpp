// The menu keys: the arrows move a highlight between the buttons a tap could press now, in
// layout order and around the ends, and Enter or Space clicks the highlighted one as a tap
// would. Buttons covered by a page above, hidden, switched off, not interactable or marked
// not navigable are passed over; a page that opens takes the highlight to its first button.

#include "engine/ui/UiNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Key.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class UiNavigatorTest : public testing_support::UiFixture {
protected:
    // A column of buttons, each adding its number to `pressed` when clicked.
    std::vector<Button*> MakeColumn(Component& parent, int count, float x = 100.0f) {
        std::vector<Button*> buttons;
        for (int i = 0; i < count; ++i) {
            Button& button = MakeButton(parent, {x, 600.0f - 100.0f * static_cast<float>(i)});
            button.onClick.Subscribe(this, [this, i] { pressed.push_back(i); });
            buttons.push_back(&button);
        }
        return buttons;
    }

    void Press(Key key) {
        input.PushKeyDown(key);
        input.PushKeyUp(key);
        Step();
    }

    UiNavigator navigator{host, input};
    std::vector<int> pressed;
};

TEST_F(UiNavigatorTest, ArrowsWalkTheButtonsInLayoutOrderAndAroundTheEnds) {
    Canvas& canvas = MakeCanvas();
    const std::vector<Button*> buttons = MakeColumn(canvas, 3);
    Step();
    ASSERT_EQ(navigator.highlighted(), buttons[0]);
    EXPECT_TRUE(buttons[0]->highlighted());

    struct Move {
        Key key;
        int expected;
    };
    const Move moves[] = {{Key::Down, 1}, {Key::Right, 2}, {Key::Down, 0},
                          {Key::Up, 2},   {Key::Left, 1},  {Key::Up, 0}};
    for (const Move& move : moves) {
        Press(move.key);
        EXPECT_EQ(navigator.highlighted(), buttons[static_cast<std::size_t>(move.expected)])
            << KeyName(move.key);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->highlighted(), static_cast<int>(i) == move.expected);
        }
    }
    EXPECT_TRUE(pressed.empty()) << "moving the highlight presses nothing";
}

TEST_F(UiNavigatorTest, EnterAndSpaceClickTheHighlightedButtonOnce) {
    Canvas& canvas = MakeCanvas();
    MakeColumn(canvas, 3);
    Step();
    Press(Key::Down);
    Press(Key::Enter);
    Press(Key::Down);
    Press(Key::Space);
    EXPECT_EQ(pressed, (std::vector<int>{1, 2}));

    // A key held down clicks once, on the frame it went down.
    input.PushKeyDown(Key::Enter);
    Step(5);
    input.PushKeyUp(Key::Enter);
    Step();
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 2}));
}

// A panel whose main choice comes last in its layout (the upgrade panel's Play under its three
// upgrades) is ready for Enter on that choice, not on the first button.
TEST_F(UiNavigatorTest, APreferredButtonTakesTheFirstHighlight) {
    Canvas& canvas = MakeCanvas();
    std::vector<Button*> buttons = MakeColumn(canvas, 4);
    buttons[3]->preferred = true;
    Step();
    EXPECT_EQ(navigator.highlighted(), buttons[3]);
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<int>{3}));
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), buttons[0]) << "the arrows still walk every button";
}

TEST_F(UiNavigatorTest, OnlyButtonsATapCouldPressAreVisited) {
    Canvas& canvas = MakeCanvas();
    std::vector<Button*> buttons = MakeColumn(canvas, 5);
    buttons[1]->interactable = false;
    buttons[2]->navigable = false;
    buttons[3]->gameObject().SetActive(false);
    Step();
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), buttons[4]);
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), buttons[0]);
}

TEST_F(UiNavigatorTest, APageOverTheOthersTakesTheHighlightAndGivesItBackWhenItCloses) {
    Canvas& below = MakeCanvas();
    const std::vector<Button*> menu = MakeColumn(below, 2);
    Step();
    Press(Key::Down);
    ASSERT_EQ(navigator.highlighted(), menu[1]);

    // A page on a higher canvas with a blocker over the whole screen.
    Canvas& above = MakeCanvas(5);
    UIView& page = MakeView(above);
    page.gameObject().AddComponent<Image>().raycastTarget = true;
    const std::vector<Button*> pageButtons =
        MakeColumn(*page.GetComponent<RectTransform>(), 2, 600.0f);
    Step();
    EXPECT_EQ(navigator.highlighted(), pageButtons[0]);
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), pageButtons[0]) << "the covered menu is not visited";
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<int>{0}));

    page.SetVisibleImmediate(false);
    Step();
    EXPECT_EQ(navigator.highlighted(), menu[0]);
    EXPECT_FALSE(pageButtons[0]->highlighted());
}

// An icon that catches the pointer on the button hands the tap on to it, so the button stays
// reachable; a panel laid over a button's centre hides it, as it stops a tap there.
TEST_F(UiNavigatorTest, WhatATapAtTheCentreWouldReachDecides) {
    Canvas& canvas = MakeCanvas();
    const std::vector<Button*> buttons = MakeColumn(canvas, 2);
    MakeElement(*buttons[0], "icon", {40.0f, 15.0f}, {20.0f, 20.0f})
        .AddComponent<Image>()
        .raycastTarget = true;
    MakeElement(canvas, "cover", {140.0f, 500.0f}, {100.0f, 50.0f})
        .AddComponent<Image>()
        .raycastTarget = true;  // over the second button's centre (150, 525)
    Step();
    Press(Key::Down);
    EXPECT_EQ(navigator.highlighted(), buttons[0]) << "only the first can be reached";
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
}

TEST_F(UiNavigatorTest, NothingToHighlightMeansTheKeysDoNothing) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {100.0f, 100.0f});
    button.navigable = false;
    Step();
    Press(Key::Down);
    Press(Key::Enter);
    EXPECT_EQ(navigator.highlighted(), nullptr);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiNavigatorTest, SwitchedOffItHighlightsNothingAndTheKeysDoNothingTillItIsOnAgain) {
    Canvas& canvas = MakeCanvas();
    const std::vector<Button*> buttons = MakeColumn(canvas, 2);
    Step();
    Press(Key::Down);
    navigator.SetEnabled(false);
    EXPECT_EQ(navigator.highlighted(), nullptr);
    EXPECT_FALSE(buttons[1]->highlighted());
    Press(Key::Down);
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(navigator.highlighted(), nullptr);
    EXPECT_TRUE(pressed.empty());

    navigator.SetEnabled(true);
    Step();
    EXPECT_EQ(navigator.highlighted(), buttons[0]) << "back from the first choice";
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
}

TEST_F(UiNavigatorTest, APressedButtonIsHeldUntilThePointerLetsGo) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {100.0f, 100.0f});
    input.PushPointerDown(150.0f, 120.0f);
    Step(3);
    EXPECT_TRUE(button.held());
    input.PushPointerUp(900.0f, 500.0f);  // let go elsewhere: no click, and no longer held
    Step();
    EXPECT_FALSE(button.held());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
