/*
 * Overwrites each pixel's alpha with the share of its 4 by 4 sample points that fall inside the
 * rounded square, and leaves the colour bytes as they are.
 */
#include "tools/icon/IconMask.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

constexpr int kSamplesPerSide = 4;  // 16 samples a pixel: edges without stairs

// Whether (x, y), in pixels from the picture's corner, lies inside the rounded square.
bool Inside(float x, float y, float width, float height, float radius) {
    // How far x lies beyond the straight part of the edge, 0 within it, so the circle decides only
    // in the corners. For a side of 100 and radius 18, (5, 5) gives 13 and 13: 338 exceeds 324, so
    // it is outside. The radius may be at most half the shorter side.
    const float dx = std::max({radius - x, x - (width - radius), 0.0f});
    const float dy = std::max({radius - y, y - (height - radius), 0.0f});
    return dx * dx + dy * dy <= radius * radius;
}

float Coverage(int px, int py, float width, float height, float radius) {
    int inside = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            const float x =
                static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamplesPerSide;
            const float y =
                static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamplesPerSide;
            inside += Inside(x, y, width, height, radius) ? 1 : 0;
        }
    }
    return static_cast<float>(inside) / (kSamplesPerSide * kSamplesPerSide);
}

}  // namespace

void RoundCorners(render::Pixels& pixels, float cornerShare) {
    const float width = static_cast<float>(pixels.width);
    const float height = static_cast<float>(pixels.height);
    const float radius = cornerShare * std::min(width, height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const float coverage = Coverage(x, y, width, height, radius);
            // Alpha is the last of a pixel's four bytes; 8 of 16 samples give 128.
            pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(255.0f * coverage));
        }
    }
}

}  // namespace tools
