#pragma once
// The player's previous shot, shown by the HUD's last-shot line.

#include "engine/core/Math.h"

namespace game {

struct LastShootInfo {
    bool isFirstShoot = true;       // no shot yet this level: the HUD hides the line
    engine::Vector2 forceInput{0};  // the drag force, unclamped
    int shootAngle = 0;             // degrees, truncated
    int shootForce = 0;             // the launched force, truncated
    int shootForcePercentage = 0;   // of the trajectory's maxForce, at most 100
};

}  // namespace game
