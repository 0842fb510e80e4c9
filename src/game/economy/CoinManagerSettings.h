#pragma once
// The coin manager's authored values: how a floating coin label rises and fades.

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

struct CoinManagerSettings {
    float animationDuration = 1.0f;  // seconds of the rise; the fade lasts twice as long
    engine::Ease animationEase = engine::Ease::OutQuad;
    engine::Vector3 spawnPosition{0.0f};   // where a new label starts under its parent
    engine::Vector3 targetPosition{0.0f};  // only y: the anchored y the label rises to
};

}  // namespace game
