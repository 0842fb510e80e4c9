#pragma once
// `quellmoor screenshot`: runs the game without a window for some seconds of game time, as
// fast as it goes (frames of 1/60 s on a manual clock), optionally pressing Play first or
// playing timed input from a file through the same input the window feeds, and
// writes the last frame as a PNG. With no display it draws through SDL's offscreen driver.
// With an audio file it also records the run's mix, one frame's worth of samples after each
// frame: as long as the run's seconds, the same bytes for the same run.

#include <cstdint>
#include <optional>
#include <string>

#include "app/WindowSize.h"

namespace app {

class Startup;

struct ScreenshotOptions {
    std::string out;
    WindowSize size;
    double seconds = 3.0;
    std::optional<std::uint64_t> seed;
    bool pressPlay = false;
    bool autoplay = false;  // the bot plays the seconds through
    std::string inputFile;  // timed input to play, see InputScript.h; empty: none
    std::string audioOut;   // a WAV file for the run's mix; empty: none
    // The level editor opened on this layout file (as `quellmoor edit FILE` opens it) instead
    // of the game; the input file then drives the editor. Empty: the game.
    std::string editFile;
};

// 0 when the file was written; 1 with a line on stderr when no GL context can be made or the
// file cannot be written; 2 with a line naming the file and line when the input file is bad.
int RunScreenshot(Startup& startup, const ScreenshotOptions& options);

// Whether $DISPLAY or $WAYLAND_DISPLAY names a display.
bool HasDisplay();

}  // namespace app
