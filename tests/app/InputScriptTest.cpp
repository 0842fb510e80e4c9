// The `screenshot --input` file: its lines read, its faults named, its events played in time.

#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"

namespace {

using app::ScriptedInput;
using Kind = ScriptedInput::Kind;

// A pointer line must leave the event's key at `Space`, and a line without X Y must leave both at
// 0, because the whole event is compared, unused fields included.
struct GoodLine {
    const char* text;
    ScriptedInput event;
};

// The rows cover a tab, leading blanks, a fractional pixel, and a `#` that ends the line even
// straight after a number, so `20#no` reads as 20.
TEST(InputScriptTest, ReadsEachKindOfLine) {
    const std::vector<GoodLine> lines = {
        {"0.5 key Space", {0.5, Kind::KeyTap, engine::Key::Space, 0, 0}},
        {"1 keydown Escape", {1.0, Kind::KeyDown, engine::Key::Escape, 0, 0}},
        {"  1.25\tkeyup F11  # let go", {1.25, Kind::KeyUp, engine::Key::F11, 0, 0}},
        {"2 press 160 163", {2.0, Kind::Press, engine::Key::Space, 160, 163}},
        {"2 move 10.5 0", {2.0, Kind::Move, engine::Key::Space, 10.5f, 0}},
        {"3 release 0 20#no space needed", {3.0, Kind::Release, engine::Key::Space, 0, 20}},
        {"4 rightpress", {4.0, Kind::RightPress, engine::Key::Space, 0, 0}},
        {"4.5 rightrelease # let go", {4.5, Kind::RightRelease, engine::Key::Space, 0, 0}},
    };
    for (const GoodLine& line : lines) {
        // Each row is a script of its own, so the rows' times need not rise from one to the next.
        std::istringstream in(line.text);
        std::vector<ScriptedInput> events;
        std::string error;
        ASSERT_TRUE(app::ParseInputScript(in, "in.txt", &events, &error)) << line.text << error;
        ASSERT_EQ(events.size(), 1u) << line.text;
        EXPECT_EQ(events[0], line.event) << line.text;
    }
}

// Both events are at time 0: equal times are allowed, and such events stay in the order of their
// lines, P before M.
TEST(InputScriptTest, SkipsBlankAndCommentLinesAndKeepsOrder) {
    std::istringstream in("# a script\n\n   \n0 key P\n# between\n0 key M\n");
    std::vector<ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(app::ParseInputScript(in, "in.txt", &events, &error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, engine::Key::P);
    EXPECT_EQ(events[1].key, engine::Key::M);
}

// A line that must be refused, with a phrase its message has to contain; the rest of the wording
// is left free.
struct BadLine {
    const char* text;
    const char* expected;  // a part of the message
};

TEST(InputScriptTest, ABadLineIsNamedByFileLineAndWhatWasExpected) {
    const std::vector<BadLine> lines = {
        {"key Space", "a time in seconds"},
        {"-1 key Space", "a time in seconds"},
        {"1s key Space", "a time in seconds"},
        {"nan key Space", "a time in seconds"},
        {"1", "TIME press|move|release X Y"},
        {"1 tap 3 4", "TIME key|keydown|keyup NAME"},
        {"1 key", "a key name"},
        {"1 key space", "a key name"},
        {"1 press 3", "window pixels X Y after press"},
        {"1 move x 4", "window pixels X Y after move"},
        {"1 release 3 -4", "window pixels X Y after release"},
        {"1 key Space now", "found \"now\""},
        {"1 press 3 4 5", "found \"5\""},
        {"1 rightpress 3 4", "found \"3\""},
        {"1 rightclick", "rightpress|rightrelease"},
    };
    for (const BadLine& line : lines) {
        std::istringstream in(std::string("# first\n0 key P\n") + line.text + "\n0 key M\n");
        std::vector<ScriptedInput> events;
        std::string error;
        EXPECT_FALSE(app::ParseInputScript(in, "moves.txt", &events, &error)) << line.text;
        // `rfind` from position 0 finds the text only at the very start, so this checks the prefix
        // and not a mention further on.
        EXPECT_EQ(error.rfind("moves.txt:3: ", 0), 0u) << line.text << ": " << error;
        EXPECT_NE(error.find(line.expected), std::string::npos) << line.text << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(InputScriptTest, TimesGoingBackIsAnError) {
    // The fault belongs to the line that goes back, the second, and not to the later time before
    // it.
    std::istringstream in("2 key P\n1 key P\n");
    std::vector<ScriptedInput> events;
    std::string error;
    EXPECT_FALSE(app::ParseInputScript(in, "in.txt", &events, &error));
    EXPECT_EQ(error.rfind("in.txt:2: ", 0), 0u) << error;
}

TEST(InputScriptTest, AMissingFileIsNamed) {
    std::vector<ScriptedInput> events;
    std::string error;
    EXPECT_FALSE(app::LoadInputScript("/nonexistent/moves.txt", &events, &error));
    EXPECT_NE(error.find("/nonexistent/moves.txt"), std::string::npos) << error;
}

// Plays scripts into a real `InputSystem` frame by frame without waiting, since time comes from a
// `ManualClock`. The tests ask for input state after `Frame` returns, when the frame that took the
// events has just run.
class InputScriptPlayerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // A script counts Y from the top of the window and the input system from the bottom, so the
    // player needs the height to turn one into the other: 163 becomes 180 - 163 = 17.
    static constexpr int kHeight = 180;

    // The events are handed over before the host runs the frame, so that this frame's state shows
    // them. Script time comes from `index` alone, while the clock moves on one frame per call, so
    // a test may skip indexes to jump ahead in the script.
    void Frame(app::InputScriptPlayer& player, int index) {
        player.BeforeFrame(index * kFrame, input, kHeight);
        clock.Advance(kFrame);
        host.RunFrame();
    }

    // The order matters: the host is built on the clock and the input system on the host, and they
    // are destroyed the other way round.
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::InputSystem input{host};
};

TEST_F(InputScriptPlayerTest, EventsArriveAtTheFirstFrameThatReachesTheirTime) {
    app::InputScriptPlayer player({{0.5, Kind::Press, engine::Key::Space, 160, 163},
                                   {0.5, Kind::Release, engine::Key::Space, 160, 163},
                                   {0.51, Kind::KeyTap, engine::Key::Escape, 0, 0}});
    // Frame 29 is at 29/60 = 0.483 s, the last one before the press is due.
    for (int frame = 0; frame < 30; ++frame) {
        Frame(player, frame);
        ASSERT_FALSE(input.pointerDownThisFrame()) << "frame " << frame;
    }
    Frame(player, 30);  // at 0.5 s
    EXPECT_TRUE(input.pointerDownThisFrame());
    // Press and release share one time, so a whole click falls into a single frame and both edges
    // must show in it.
    EXPECT_TRUE(input.pointerUpThisFrame());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 160.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, kHeight - 163.0f) << "from the bottom";
    EXPECT_FALSE(input.keyDownThisFrame(engine::Key::Escape));
    // Frame 31 is at 0.517 s, the first to reach 0.51; a tap gives both its down and its up in
    // that one frame.
    Frame(player, 31);
    EXPECT_TRUE(input.keyDownThisFrame(engine::Key::Escape));
    EXPECT_TRUE(input.keyUpThisFrame(engine::Key::Escape));
    EXPECT_FALSE(input.pointerDownThisFrame());
}

// The right button's events carry no position, so the pointer must stay where the primary press
// put it, at 40, and not jump to their 0, 0.
TEST_F(InputScriptPlayerTest, TheRightButtonIsHeldFromItsPressToItsRelease) {
    app::InputScriptPlayer player({{0.0, Kind::Press, engine::Key::Space, 40, 50},
                                   {0.05, Kind::RightPress, engine::Key::Space, 0, 0},
                                   {0.1, Kind::RightRelease, engine::Key::Space, 0, 0}});
    Frame(player, 0);
    EXPECT_FALSE(input.secondaryHeld());
    // Frames 3 and 6 are at 0.05 s and 0.1 s, the times of the right press and release; the frames
    // between are skipped.
    Frame(player, 3);
    EXPECT_TRUE(input.secondaryDownThisFrame());
    EXPECT_TRUE(input.pointerHeld()) << "the primary press goes on";
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 40.0f);
    Frame(player, 6);
    EXPECT_TRUE(input.secondaryUpThisFrame());
    EXPECT_FALSE(input.secondaryHeld());
}

TEST_F(InputScriptPlayerTest, AHeldKeyStaysHeldUntilItsUp) {
    app::InputScriptPlayer player({{0.0, Kind::KeyDown, engine::Key::Space, 0, 0},
                                   {0.1, Kind::KeyUp, engine::Key::Space, 0, 0}});
    Frame(player, 0);
    EXPECT_TRUE(input.keyDownThisFrame(engine::Key::Space));
    // The up is due at 0.1 s, which is frame 6, so frames 1 to 5 must report the key as held with
    // no further event from the script.
    for (int frame = 1; frame < 6; ++frame) {
        Frame(player, frame);
        EXPECT_TRUE(input.keyHeld(engine::Key::Space)) << "frame " << frame;
    }
    Frame(player, 6);
    EXPECT_TRUE(input.keyUpThisFrame(engine::Key::Space));
    EXPECT_FALSE(input.keyHeld(engine::Key::Space));
}

}  // namespace
