#pragma once
// A ball joint with limits, as for a limb: the twist axis (`axis`) may turn about itself by up
// to twistLimit either way, and lean towards `swingAxis` by up to swing1Limit and towards the
// third axis (axis x swingAxis) by up to swing2Limit. Degrees.

#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
public:
    // Local space of the joint's object; made perpendicular to the axis when the joint forms.
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& axis);

    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    float twistLimit() const { return twistLimit_; }
    // Each is clamped to [0, 180].
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

private:
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float swing1Limit_ = 45.0f;
    float swing2Limit_ = 45.0f;
    float twistLimit_ = 20.0f;
};

}  // namespace engine
