/*
 * Drives an InputSystem through the host's frames and checks what the static Input front end then
 * reports. Events pushed between frames wait in the system; Step runs one frame, which latches
 * them into flags, position, touch count and an event list that hold until the next frame. Order
 * therefore matters: push first, step, then read. State such as a held button carries over from
 * one Step to the next within a test. The final test runs with no InputSystem at all and pins the
 * values Input falls back to.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

using testing_support::Recorder;

struct ButtonFlags {
    bool down;
    bool up;
    bool held;

    // Compares all three flags at once, so one EXPECT_EQ covers a whole frame.
    bool operator==(const ButtonFlags&) const = default;
};

// GoogleTest picks this operator up, so a failed comparison prints the flags by name.
std::ostream& operator<<(std::ostream& os, const ButtonFlags& flags) {
    return os << "{down " << flags.down << ", up " << flags.up << ", held " << flags.held << "}";
}

class InputSystemTest : public testing_support::SceneFixture {
protected:
    // One frame whose events are spelt 'D' (down), 'M' (move), 'U' (up), at growing x.
    void Frame(const std::string& events, PointerKind kind = PointerKind::Mouse) {
        // Restarts for each frame: the events of "DU" land at x 10 and 20, and so do those of the
        // next two-event frame.
        float x = 0.0f;
        for (char event : events) {
            x += 10.0f;
            Push(event, x, kind);
        }
        // Steps once after all the events are queued, so they share one frame. An empty string
        // still runs a frame, one without events.
        Step();
    }

    void Push(char event, float x, PointerKind kind) {
        switch (event) {
            case 'D':
                input.PushPointerDown(x, 5.0f, kind);
                break;
            case 'M':
                input.PushPointerMove(x, 5.0f, kind);
                break;
            case 'U':
                input.PushPointerUp(x, 5.0f, kind);
                break;
            default:
                // FAIL returns from the function it stands in, which must therefore return void.
                // It leaves only Push; Frame goes on to its remaining events and the Step.
                FAIL() << "unknown event " << event;
        }
    }

    static ButtonFlags PrimaryFlags() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0)};
    }

    // The host belongs to the base fixture, so it exists before this system is built on it and
    // outlives it.
    InputSystem input{host};
};

struct PointerScript {
    std::string name;
    std::vector<std::string> frames;
    std::vector<ButtonFlags> expected;  // after each frame
};

// GoogleTest finds this by argument lookup and shows a script by its name in its output.
void PrintTo(const PointerScript& script, std::ostream* os) {
    *os << script.name;
}

class PointerStateTest : public InputSystemTest,
                         public testing::WithParamInterface<PointerScript> {};

TEST_P(PointerStateTest, LatchesEachFramesEvents) {
    const PointerScript& script = GetParam();
    // Stops the test on uneven lists, since the loop indexes expected by the frame number.
    ASSERT_EQ(script.frames.size(), script.expected.size());
    for (std::size_t i = 0; i < script.frames.size(); ++i) {
        // Nothing is reset between frames, so each expectation depends on the ones before it.
        Frame(script.frames[i]);
        EXPECT_EQ(PrimaryFlags(), script.expected[i]) << "frame " << i;
    }
}

// Down and up last one frame while held persists. In ReleaseAndPressInOneFrame the second frame
// "UD" sets both down and up and ends held, because the press came last; the empty third frame
// clears both and leaves held. The names become parts of test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PointerStateTest,
    testing::Values(
        PointerScript{"PressHoldRelease",
                      {"D", "", "M", "U", ""},
                      {{true, false, true},
                       {false, false, true},
                       {false, false, true},
                       {false, true, false},
                       {false, false, false}}},
        PointerScript{
            "PressAndReleaseInOneFrame", {"DU", ""}, {{true, true, false}, {false, false, false}}},
        PointerScript{"ReleaseAndPressInOneFrame",
                      {"D", "UD", ""},
                      {{true, false, true}, {true, true, true}, {false, false, true}}},
        PointerScript{"RepeatedDownIsNoNewPress",
                      {"D", "D", "U"},
                      {{true, false, true}, {false, false, true}, {false, true, false}}},
        PointerScript{"UpWithoutPressIsIgnored",
                      {"U", "MU"},
                      {{false, false, false}, {false, false, false}}}),
    [](const testing::TestParamInfo<PointerScript>& info) { return info.param.name; });

// Both events fall into one frame and the later one wins, giving 300, 400. The second Step has no
// events and must keep that position instead of clearing it.
TEST_F(InputSystemTest, PositionIsTheLastEventsInPixelsWithZeroDepth) {
    input.PushPointerDown(10.0f, 20.0f);
    input.PushPointerMove(300.0f, 400.0f);
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(300.0f, 400.0f, 0.0f));

    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(300.0f, 400.0f, 0.0f));
}

TEST_F(InputSystemTest, EventsPushedDuringAFrameWaitForTheNext) {
    bool pushed = false;
    // Starts as true so that the check below passes only if the callback really read false.
    bool downSeenInPushFrame = true;
    auto& pusher = host.CreateObject("probe").AddComponent<Recorder>(journal, "probe");
    pusher.onUpdate = [&](Recorder&) {
        // Update runs again in the second Step; the guard keeps the test to a single press.
        if (!pushed) {
            input.PushPointerDown(1.0f, 1.0f);
            pushed = true;
            downSeenInPushFrame = Input::GetMouseButtonDown(0);
        }
    };
    Step();  // Start, then the first Update pushes
    ASSERT_TRUE(pushed);
    EXPECT_FALSE(downSeenInPushFrame);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Only index 0 is pressed, so 1 and 2 must read false, and so must -1, which names no button.
TEST_F(InputSystemTest, APrimaryPressIsNoneOfTheOtherButtons) {
    Frame("D");
    for (int button : {1, 2, -1}) {
        EXPECT_FALSE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
    }
    Frame("U");
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST_F(InputSystemTest, SecondaryButtonLatchesOnItsOwnAndMovesNothing) {
    // Puts the primary button down at a known point, so the later checks can tell if a secondary
    // event disturbs either.
    input.PushPointerDown(50.0f, 60.0f);
    Step();
    input.PushSecondaryDown();
    input.PushSecondaryDown();  // a repeat while held
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the primary stays held, not pressed again";
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50.0f, 60.0f, 0.0f));
    EXPECT_TRUE(input.eventsThisFrame().empty()) << "the UI never sees it";
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The button is held here, so the release counts and the press after it is a new one. Both
    // flags are set in the same frame.
    input.PushSecondaryUp();
    input.PushSecondaryDown();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1)) << "a release and a press in one frame";
    input.PushSecondaryUp();
    // The second release finds the button already up and changes nothing; the flag from the first
    // one still stands.
    input.PushSecondaryUp();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(2));
}

TEST_F(InputSystemTest, TouchCountsFromPressToTheFrameItEndsButAMouseNever) {
    const std::vector<std::string> frames = {"D", "", "U", ""};
    // The release frame still counts as one touch, so code that reads the count can see the touch
    // end; it drops to 0 a frame later.
    const std::vector<int> touches = {1, 1, 1, 0};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i], PointerKind::Touch);
        EXPECT_EQ(Input::touchCount(), touches[i]) << "touch, frame " << i;
    }
    // Press and release are both over by the time the frame is read, yet the touch must still show
    // for that frame.
    Frame("DU", PointerKind::Touch);
    EXPECT_EQ(Input::touchCount(), 1) << "a tap within one frame";
    for (const std::string& frame : frames) {
        // The first mouse frame follows the tap directly, so it also shows that the ended touch is
        // not carried over.
        Frame(frame, PointerKind::Mouse);
        EXPECT_EQ(Input::touchCount(), 0) << "mouse, frame " << frame;
    }
}

// A repeated down or up is no transition, but its position still counts, so it comes through as a
// Move. "DDMUU" thus reads Down, Move, Move, Up, Move: five events in, five out, in the order
// pushed.
TEST_F(InputSystemTest, FrameEventsShowOnlyTheTransitionsThatHappened) {
    Frame("DDMUU");
    std::vector<PointerEvent::Type> types;
    for (const PointerEvent& event : input.eventsThisFrame()) {
        types.push_back(event.type);
    }
    using Type = PointerEvent::Type;
    EXPECT_EQ(types, (std::vector<Type>{Type::Down, Type::Move, Type::Move, Type::Up, Type::Move}));

    Step();
    EXPECT_TRUE(input.eventsThisFrame().empty());
}

TEST_F(InputSystemTest, PointerOverUiAsksTheInstalledTestAtThePointer) {
    input.PushPointerMove(50.0f, 0.0f);
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI()) << "no test installed";

    std::vector<Vector2> asked;
    input.SetPointerOverUiTest([&](Vector2 point) {
        asked.push_back(point);
        return point.x < 100.0f;
    });
    // No Step is needed after installing the test: the question is put when Input is read, at the
    // last latched point, x 50, which is below 100.
    EXPECT_TRUE(Input::IsPointerOverUI());
    input.PushPointerMove(150.0f, 0.0f);
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI());
    // Two entries for two reads: the test runs once per read, and the read made before it was
    // installed left no trace.
    EXPECT_EQ(asked, (std::vector<Vector2>{{50.0f, 0.0f}, {150.0f, 0.0f}}));
}

TEST_F(InputSystemTest, TheNewestSystemIsCurrentUntilItGoes) {
    {
        // Building a second system on the same host makes it the current one, and the end of this
        // block destroys it. Its press must go with it: the older system never got that event, so
        // button 0 reads as not held afterwards.
        InputSystem newer(host);
        newer.PushPointerDown(7.0f, 8.0f);
        Step();
        EXPECT_EQ(InputSystem::CurrentOrNull(), &newer);
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    Step();  // the host no longer calls the one that went
    EXPECT_EQ(InputSystem::CurrentOrNull(), &input);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Uses plain TEST because the fixture would create a system. The ASSERT comes first since the
// reads below mean nothing if one is still current.
TEST(InputFrontEndTest, ReadsNothingWithoutAnInputSystem) {
    ASSERT_EQ(InputSystem::CurrentOrNull(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(0.0f));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

}  // namespace
}  // namespace engine
