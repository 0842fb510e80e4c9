#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Into [0, 1]; NaN reads as 0, so a bad division upstream cannot poison what is drawn.
inline float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
