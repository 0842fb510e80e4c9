#pragma once
// The authored values of the trajectory preview and the look of its dots.

#include "engine/core/Math.h"

namespace game {

struct TrajectoryDotLook {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float previousAlpha = 0.35f;    // alpha of the previous shot's dots, fainter than `color`
    float spriteSize = 0.3f;        // diameter at dot scale 1, in world units
    float triggerRadius = 0.2f;     // at dot scale 1; the dot's scale scales it
    float minimumPixelSize = 0.0f;  // the least a dot is drawn across, in pixels
    engine::Color touchColor{1.0f, 1.0f, 1.0f, 1.0f};  // the row while a dot touches a castle
};

struct TrajectorySettings {
    int dotsNumber = 0;
    int dotMaxShowingNumber = 0;
    float dotSpacing = 0.0f;  // seconds of flight between neighbouring dots
    float dotMinScale = 0.0f;
    float dotMaxScale = 0.0f;
    float maxForce = 0.0f;  // force units that make 100 percent
    TrajectoryDotLook dotLook;
};

}  // namespace game
