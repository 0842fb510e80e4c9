#pragma once
// The trajectory preview and the force / percentage conversions. The match flow uses the
// conversion; the preview dots come with the aiming subsystem.

#include "engine/core/Component.h"

namespace game {

class TrajectoryManager : public engine::Component {
public:
    float maxForce = 0.0f;  // force units that make 100 percent

    // maxForce x percentage / 100, not clamped: 150 gives 1.5 x maxForce.
    float GetForceValueFromPercentage(float percentageValue) const;
    // Readies the preview dots for a new player volley.
    void PreparePreviousDot();
};

}  // namespace game
