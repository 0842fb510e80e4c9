/*
 * Stores the limits a hinge is built with; each change breaks a formed constraint, because the
 * limits are read only while it is being built.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <utility>

namespace engine {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    minAngle_ = std::clamp(minDegrees, -180.0f, 180.0f);
    maxAngle_ = std::clamp(maxDegrees, -180.0f, 180.0f);
    if (minAngle_ > maxAngle_) {
        std::swap(minAngle_, maxAngle_);
    }
    SettingsChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

}  // namespace engine
