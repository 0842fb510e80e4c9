#pragma once
// Timed input read from a small text file, for `screenshot --input`: one event a line, the
// game time in seconds, then what happens:
//
//   0.5 press 640 360      # also move X Y, release X Y: window pixels, origin at the top left
//   2   key Escape         # down and up in one frame; keydown NAME / keyup NAME hold it
//   3   rightpress         # the right button, where the pointer is; rightrelease lets it go
//
// Blank lines and everything after a '#' are ignored. Times must not go down.

#include <istream>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace engine {
class InputSystem;
}

namespace app {

struct ScriptedInput {
    enum class Kind { KeyTap, KeyDown, KeyUp, Press, Move, Release, RightPress, RightRelease };

    double time = 0.0;
    Kind kind = Kind::KeyTap;
    engine::Key key = engine::Key::Space;  // the key events'
    float x = 0.0f;                        // the pointer events', window pixels from the left
    float y = 0.0f;                        // and from the top

    bool operator==(const ScriptedInput&) const = default;
};

// False with one line in *error naming `fileName`, the line number and what was expected.
bool ParseInputScript(std::istream& in, const std::string& fileName,
                      std::vector<ScriptedInput>* events, std::string* error);
bool LoadInputScript(const std::string& fileName, std::vector<ScriptedInput>* events,
                     std::string* error);

// Pushes each event into the input before the first frame whose game time reaches its time.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<ScriptedInput> events) : events_(std::move(events)) {}

    // `screenHeight` turns the script's top-left pixels into the engine's bottom-left ones.
    void BeforeFrame(double gameTime, engine::InputSystem& input, int screenHeight);

private:
    std::vector<ScriptedInput> events_;
    std::size_t next_ = 0;
};

}  // namespace app
