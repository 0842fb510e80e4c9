#pragma once
// What each frame of a window's loop does before the frame runs: the window's events go to
// the input, and the screen and the router follow the window's size (it may have been resized).

namespace render {
class GlWindow;
}

namespace app {

class SdlEventRouter;

// False once an event asks to quit.
bool PumpWindowEvents(SdlEventRouter& router);
void FollowWindowSize(const render::GlWindow& window, SdlEventRouter& router);

}  // namespace app
