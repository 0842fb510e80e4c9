#pragma once
// How two colours look apart to people with the common colour-vision deficiencies: each colour
// goes through the full-severity simulation of protanopia, deuteranopia or tritanopia
// (Machado, Oliveira and Fernandes, 2009, on linear RGB), and the difference is measured in
// CIELAB (delta E 1976, where about 2 is just noticeable and above 20 reads as another colour).

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace testing_support {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline const char* NameOf(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal vision";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "";
}

inline float ToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

inline engine::Vector3 Simulate(Vision vision, const engine::Vector3& linear) {
    using Matrix = std::array<float, 9>;
    static constexpr Matrix kProtanopia = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                           0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static constexpr Matrix kDeuteranopia = {0.367322f,  0.860646f, -0.227968f,
                                             0.280085f,  0.672501f, 0.047413f,
                                             -0.011820f, 0.042940f, 0.968881f};
    static constexpr Matrix kTritanopia = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                           0.147602f, 0.004733f,  0.691367f,  0.303900f};
    const Matrix* m = vision == Vision::Protanopia     ? &kProtanopia
                      : vision == Vision::Deuteranopia ? &kDeuteranopia
                      : vision == Vision::Tritanopia   ? &kTritanopia
                                                       : nullptr;
    if (m == nullptr) {
        return linear;
    }
    const Matrix& a = *m;
    const auto clamp = [](float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); };
    return {clamp(a[0] * linear.x + a[1] * linear.y + a[2] * linear.z),
            clamp(a[3] * linear.x + a[4] * linear.y + a[5] * linear.z),
            clamp(a[6] * linear.x + a[7] * linear.y + a[8] * linear.z)};
}

// CIELAB under D65 from linear sRGB.
inline engine::Vector3 Lab(const engine::Vector3& linear) {
    const float x = (0.4124f * linear.x + 0.3576f * linear.y + 0.1805f * linear.z) / 0.95047f;
    const float y = 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z;
    const float z = (0.0193f * linear.x + 0.1192f * linear.y + 0.9505f * linear.z) / 1.08883f;
    const auto f = [](float t) {
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// Delta E between two sRGB colours as seen with `vision`.
inline float SeenDifference(Vision vision, const engine::Color& a, const engine::Color& b) {
    const auto seen = [vision](const engine::Color& c) {
        return Lab(Simulate(vision, {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}));
    };
    return glm::length(seen(a) - seen(b));
}

}  // namespace testing_support
