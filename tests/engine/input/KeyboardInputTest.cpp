// Keys and window focus latched once per frame, read through the Input front end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

struct KeyFlags {
    bool down;
    bool up;
    bool held;

    bool operator==(const KeyFlags&) const = default;
};

std::ostream& operator<<(std::ostream& os, const KeyFlags& flags) {
    return os << "{down " << flags.down << ", up " << flags.up << ", held " << flags.held << "}";
}

class KeyboardInputTest : public testing_support::SceneFixture {
protected:
    // One frame of Space events spelt 'D' (down) and 'U' (up).
    void Frame(const std::string& events) {
        // Any letter other than 'D' counts as a release, so a typing slip in a script goes
        // unreported here.
        for (char event : events) {
            if (event == 'D') {
                input.PushKeyDown(Key::Space);
            } else {
                input.PushKeyUp(Key::Space);
            }
        }
        // One Step for the whole string, so "DU" is a tap inside a single frame and "" is a frame
        // in which nothing happens.
        Step();
    }
    static KeyFlags SpaceFlags() {
        return {Input::GetKeyDown(Key::Space), Input::GetKeyUp(Key::Space),
                Input::GetKey(Key::Space)};
    }

    // Becomes the current system on construction, which is how the static Input reads reach it.
    InputSystem input{host};
};

TEST_F(KeyboardInputTest, KeysLatchLikeThePointerButton) {
    struct Case {
        const char* frame;
        KeyFlags after;
    };
    // One script over frames: press, hold (a repeat changes nothing), release, a stray up,
    // a tap within one frame, a release and press within one frame.
    const std::vector<Case> script = {
        {"D", {true, false, true}},  {"", {false, false, true}},   {"D", {false, false, true}},
        {"U", {false, true, false}}, {"U", {false, false, false}}, {"DU", {true, true, false}},
        {"D", {true, false, true}},  {"UD", {true, true, true}},
    };
    // The cases form one sequence and cannot be reordered: the second "D" is a repeat only because
    // the key is still held, and the second "U" is stray only because the first released it. The
    // last "UD" needs the "D" before it, or its up flag would stay false.
    for (const Case& c : script) {
        Frame(c.frame);
        EXPECT_EQ(SpaceFlags(), c.after) << "after frame \"" << c.frame << "\"";
    }
}

// One key goes down and two others are read, so a press that leaked into another key's state would
// show.
TEST_F(KeyboardInputTest, EachKeyIsItsOwn) {
    input.PushKeyDown(Key::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

// Focus is a lasting state, while lost and gained are flags for the one frame in which it changes.
// It starts as true with no event pushed. A second loss in a row is no change and must not raise
// the flag again.
TEST_F(KeyboardInputTest, FocusChangesAreSeenInTheFrameTheyLatch) {
    EXPECT_TRUE(Input::hasFocus());
    input.PushFocus(false);
    EXPECT_TRUE(Input::hasFocus()) << "waits for the next frame";
    Step();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusLostThisFrame());
    input.PushFocus(false);
    Step();
    EXPECT_FALSE(Input::focusLostThisFrame()) << "already lost";
    input.PushFocus(true);
    Step();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_TRUE(input.focusGainedThisFrame());
    Step();
    EXPECT_FALSE(input.focusGainedThisFrame());
}

// Casting each index to a Key relies on the keys being numbered from 0 to kKeyCount - 1 without
// gaps. Reading each name back also proves that no two keys share one, since a shared name could
// return only one of them.
TEST(KeyNameTest, EveryKeyHasANameThatReadsBack) {
    for (int index = 0; index < kKeyCount; ++index) {
        const Key key = static_cast<Key>(index);
        ASSERT_FALSE(KeyName(key).empty()) << index;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Names must match exactly: wrong case, a short form, a leading space or extra letters give
    // nullopt, and so does the empty string.
    for (const char* stranger : {"", "space", "Esc", "F13", "AB", " A"}) {
        EXPECT_EQ(KeyFromName(stranger), std::nullopt) << '"' << stranger << '"';
    }
}

// The fallbacks differ: keys read as not pressed, but focus reads as true, so a missing system
// does not look like a window that lost focus.
TEST(KeyFrontEndTest, ReadsNothingPressedAndFocusWithoutAnInputSystem) {
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_FALSE(Input::focusLostThisFrame());
}

}  // namespace
}  // namespace engine
