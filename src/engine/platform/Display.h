#pragma once
// What the game may ask of the window that shows it: fullscreen or not, the window's size,
// vertical sync, and the size of the desktop it is on.
//
// One display per process, installed by the front end that owns a window (as the preference
// store is) and uninstalled before the window goes. With none installed, as in headless runs
// and most tests, every request is ignored and the desktop size is unknown, so game code asks
// without caring whether a window exists.

#include <optional>

namespace engine {

struct DisplaySize {
    int width = 0;
    int height = 0;

    bool operator==(const DisplaySize&) const = default;
};

class DisplayRequests {
public:
    virtual ~DisplayRequests() = default;

    virtual void SetFullscreen(bool fullscreen) = 0;
    // In window units; a fullscreen window takes it when it leaves fullscreen.
    virtual void SetWindowSize(DisplaySize size) = 0;
    virtual void SetVsync(bool vsync) = 0;
    virtual std::optional<DisplaySize> DesktopSize() const = 0;
};

class Display {
public:
    static void Install(DisplayRequests* display);
    static bool installed();

    static void RequestFullscreen(bool fullscreen);
    static void RequestWindowSize(DisplaySize size);
    static void RequestVsync(bool vsync);
    static std::optional<DisplaySize> desktopSize();
};

}  // namespace engine
