/*
 * Applies display requests to an SDL window and remembers its mode and windowed size.
 * SetFullscreen and SetWindowSize share fullscreen_: the first changes it, the second goes by it
 * to resize now or only store the size. A failed switch of mode or vsync is logged and not
 * reported to the caller.
 */
#include "app/SdlDisplay.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace app {

SdlDisplay::SdlDisplay(SDL_Window* window, bool fullscreen, engine::DisplaySize size)
    : window_(window), fullscreen_(fullscreen), windowedSize_(size) {
    engine::Display::Install(this);
}

SdlDisplay::~SdlDisplay() {
    engine::Display::Install(nullptr);
}

void SdlDisplay::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) {
        return;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Error(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL has agreed, so a failed switch leaves the flag as it was and the same
    // request can be tried again.
    fullscreen_ = fullscreen;
    if (!fullscreen_) {
        SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
    }
}

void SdlDisplay::SetWindowSize(engine::DisplaySize size) {
    windowedSize_ = size;
    if (!fullscreen_) {
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

void SdlDisplay::SetVsync(bool vsync) {
    // Some drivers refuse a swap interval; the game runs on either way.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        engine::Log::Info(std::string("cannot change vsync: ") + SDL_GetError());
    }
}

std::optional<engine::DisplaySize> SdlDisplay::DesktopSize() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    // A negative index means that SDL could not tell the window's display; it is tested first so
    // that it is not passed on.
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return std::nullopt;
    }
    return engine::DisplaySize{mode.w, mode.h};
}

}  // namespace app
