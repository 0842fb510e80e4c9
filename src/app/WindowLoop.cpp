/*
 * Drains SDL's event queue into the router and hands the window's current size to the screen and
 * the router.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include "app/SdlEventRouter.h"
#include "engine/input/Screen.h"
#include "render/GlWindow.h"

namespace app {

bool PumpWindowEvents(SdlEventRouter& router) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!router.Handle(event)) {
            // Events behind this one stay in SDL's queue.
            return false;
        }
    }
    return true;
}

void FollowWindowSize(const render::GlWindow& window, SdlEventRouter& router) {
    const PixelScale scale{window.windowWidth(), window.windowHeight(), window.drawableWidth(),
                           window.drawableHeight()};
    // The screen counts drawable pixels, which can outnumber window units on a high-density
    // display.
    engine::Screen::SetSize(scale.drawableWidth, scale.drawableHeight);
    router.SetScale(scale);
}

}  // namespace app
