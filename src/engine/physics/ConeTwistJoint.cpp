/*
 * Stores the swing axis and limits, reporting an axis change as a frame change and new limits as a
 * settings change.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

namespace engine {

void ConeTwistJoint::SetSwingAxis(const Vector3& axis) {
    // A zero vector has no direction to normalize, so the old axis stays.
    if (glm::length(axis) > 0.0f) {
        swingAxis_ = glm::normalize(axis);
        FrameChanged();
    }
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swing1Limit_ = std::clamp(swing1Degrees, 0.0f, 180.0f);
    swing2Limit_ = std::clamp(swing2Degrees, 0.0f, 180.0f);
    twistLimit_ = std::clamp(twistDegrees, 0.0f, 180.0f);
    SettingsChanged();
}

}  // namespace engine
