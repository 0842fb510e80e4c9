#pragma once
// The shake of a projectile that has just stuck.

#include "engine/core/Math.h"

namespace game {

struct ArrowAnimationSo {
    float animationDuration = 0.0f;  // seconds
    engine::Vector3 strength{0.0f};  // degrees per axis
    int vibrato = 10;                // oscillations
    float randomness = 90.0f;        // degrees
    bool snapping = false;           // authored, not used by the shake
    bool fadeOut = true;
};

}  // namespace game
