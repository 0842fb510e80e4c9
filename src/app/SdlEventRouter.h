#pragma once
// Turns the window's SDL events into engine input: the left mouse button and the first finger
// of a touch screen become InputSystem pointer events in drawable pixels with the origin at
// the bottom left; keys become the engine's keys (those it names; others are dropped) and the
// window's focus changes its focus events; closing the window or Ctrl+Q asks to quit.
//
// SDL also sends mouse events made up from touches; those are dropped so a tap counts once.

#include <SDL.h>

#include <optional>

namespace engine {
class InputSystem;
}

namespace app {

struct PixelScale {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

class SdlEventRouter {
public:
    explicit SdlEventRouter(engine::InputSystem& input) : input_(input) {}

    void SetScale(const PixelScale& scale) { scale_ = scale; }
    // False when the event asks the game to quit.
    bool Handle(const SDL_Event& event);

private:
    bool HandleWindow(const SDL_WindowEvent& window);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    float ToPixelX(int windowX) const;
    float ToPixelY(int windowY) const;

    engine::InputSystem& input_;
    PixelScale scale_;
    std::optional<SDL_FingerID> finger_;  // the first finger down, while it stays down
};

}  // namespace app
