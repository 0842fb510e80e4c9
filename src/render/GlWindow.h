#pragma once
// An SDL window with an OpenGL 3.3 core context made current, loaded through epoxy.
//
// The same class serves the visible window and offscreen drawing (SDL_VIDEODRIVER=offscreen,
// EGL): only the options differ. Multisampling is asked for when wanted and dropped when the
// driver refuses it.

#include <memory>
#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
    std::string title = "Quellmoor";
    int width = 1280;  // window units (points on a HiDPI screen)
    int height = 720;
    bool visible = true;
    bool fullscreen = false;
    bool resizable = true;
    bool multisample = true;
    bool vsync = true;

    // A fixed-size window that is never shown, for drawing offscreen (screenshots, tests).
    static WindowOptions Hidden(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        options.resizable = false;
        options.multisample = false;
        options.vsync = false;
        return options;
    }
};

class GlWindow {
public:
    // Null with *error set (one line) when no window or no GL 3.3 context can be made.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The drawable size in pixels, which exceeds the window size on a HiDPI screen.
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;
    // 1 without multisampling, else the samples the driver granted.
    int samplesPerPixel() const;
    void Swap();

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace render
