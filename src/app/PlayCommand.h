#pragma once
// `quellmoor play`: the game in a window, on the real clock, until the window closes or
// Ctrl+Q. Every stored value is committed as it changes, so quitting at once loses nothing.

#include <optional>
#include <string>

#include "app/WindowSize.h"

namespace app {

class Startup;

// The window opens as the settings have it; --size and --fullscreen change those settings.
struct PlayOptions {
    WindowSize size;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool autoplay = false;             // the bot plays; the window shows it
    bool mute = false;                 // no audio device is opened
    std::optional<std::string> level;  // a layout file played as every level (LevelFileRun)
};

// Connects to the display that $WAYLAND_DISPLAY or $DISPLAY names, through SDL's driver for
// it (unless $SDL_VIDEODRIVER chooses another), so that a window is never made on SDL's
// offscreen driver where no one sees it. False with *error set (one line) when neither is
// set or nothing answers there.
bool ConnectToDisplay(std::string* error);

// The exit code; empty with *windowError set when no window could be opened.
std::optional<int> RunPlay(Startup& startup, const PlayOptions& options, std::string* windowError);

}  // namespace app
