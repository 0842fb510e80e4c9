// The game's display requests on a real SDL window (SDL's offscreen driver): the windowed size,
// fullscreen and back to the chosen size, and the requests ignored once the window's glue goes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/SdlDisplay.h"
#include "engine/platform/Display.h"
#include "render/GlWindow.h"

namespace {

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = render::GlWindow::Open(render::WindowOptions::Hidden(320, 180), &error);
        if (!window) {
            GTEST_SKIP() << "no window can be made here: " << error;
        }
    }

    bool IsFullscreen() const {
        return (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    std::unique_ptr<render::GlWindow> window;
};

TEST_F(SdlDisplayTest, TheWindowTakesTheSizeAndFullscreenTheGameAsksFor) {
    {
        app::SdlDisplay display(window->handle(), false, {320, 180});
        EXPECT_TRUE(engine::Display::installed());
        engine::Display::RequestWindowSize({400, 300});
        EXPECT_EQ(window->windowWidth(), 400);
        EXPECT_EQ(window->windowHeight(), 300);
        ASSERT_TRUE(engine::Display::desktopSize().has_value());
        EXPECT_GT(engine::Display::desktopSize()->width, 0);

        engine::Display::RequestFullscreen(true);
        ASSERT_TRUE(IsFullscreen()) << SDL_GetError();
        engine::Display::RequestWindowSize({480, 270});  // kept for leaving fullscreen
        engine::Display::RequestFullscreen(false);
        EXPECT_FALSE(IsFullscreen());
        EXPECT_EQ(window->windowWidth(), 480);
        EXPECT_EQ(window->windowHeight(), 270);
        engine::Display::RequestVsync(false);  // accepted or refused, never fatal
    }
    EXPECT_FALSE(engine::Display::installed());
    engine::Display::RequestWindowSize({640, 360});
    EXPECT_EQ(window->windowWidth(), 480) << "no glue, no change";
}

}  // namespace
