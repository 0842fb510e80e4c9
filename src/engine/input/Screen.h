#pragma once
// The size of the window's drawable area in pixels, and its pixel density.
//
// One screen per process: the window sets it when it opens or changes size, the headless
// runner once at start-up. Until then it reads 1280 x 720 at 96 dpi, so layout code has a
// sensible size even with no window.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    static int width();
    static int height();
    static float dpi();

    // Sizes below one pixel are ignored: a minimised window must not collapse the layout.
    static void SetSize(int width, int height);
    // Densities that are not positive are ignored.
    static void SetDpi(float dpi);
    // Back to 1280 x 720 at 96 dpi.
    static void Reset();
};

}  // namespace engine
