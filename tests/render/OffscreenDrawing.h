#pragma once
// A fixture that draws into an offscreen GL context (SDL's offscreen driver over EGL) at
// 320 x 180 and reads the frame back. A test skips, saying why, only when no GL context
// can be made.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Screen.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"
#include "render/PixelReader.h"

namespace render_testing {

class OffscreenDrawing : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const render::WindowOptions options = render::WindowOptions::Hidden(kWidth, kHeight);
        window_ = render::GlWindow::Open(options, &error_);
        if (window_) {
            renderer_ = std::make_unique<render::FrameRenderer>();
        }
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        if (!window_) {
            GTEST_SKIP() << "no GL context can be made here: " << error_;
        }
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override { engine::Screen::Reset(); }

    static render::Pixels Draw(const engine::SceneHost& host) {
        renderer_->Draw(host, kWidth, kHeight, 1.0f / 60.0f);
        return render::ReadFrame(kWidth, kHeight);
    }

    static inline std::unique_ptr<render::GlWindow> window_;
    static inline std::unique_ptr<render::FrameRenderer> renderer_;
    static inline std::string error_;
};

inline int Channel(float value) {
    return static_cast<int>(value * 255.0f + 0.5f);
}

// Whether the pixel is the colour within `tolerance` steps of 255 per channel.
inline bool Near(const std::uint8_t* pixel, const engine::Color& color, int tolerance = 2) {
    return std::abs(pixel[0] - Channel(color.r)) <= tolerance &&
           std::abs(pixel[1] - Channel(color.g)) <= tolerance &&
           std::abs(pixel[2] - Channel(color.b)) <= tolerance;
}

inline int Difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

inline std::string Describe(const std::uint8_t* pixel) {
    return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " +
           std::to_string(pixel[2]) + ")";
}

}  // namespace render_testing
