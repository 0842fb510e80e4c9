#pragma once
// The bot's hand on the pointer: gestures turned into the pointer events a person's hand makes,
// one frame's worth at a time, pushed into the session's input before each frame.

#include <deque>

#include "engine/core/Math.h"

namespace engine {
class InputSystem;
}

namespace app {

class BotHand {
public:
    explicit BotHand(engine::InputSystem& input) : input_(input) {}

    bool busy() const { return !steps_.empty(); }
    // A press and a release on the same spot, in one frame.
    void Tap(engine::Vector2 at);
    // Press, pull to `to` over `frames` frames, hold a frame, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    // Pushes the next frame's events, if any.
    void BeforeFrame();

private:
    enum class Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        engine::Vector2 at;
        bool endsFrame;  // the events after it wait for the next frame
    };

    engine::InputSystem& input_;
    std::deque<Step> steps_;
};

}  // namespace app
