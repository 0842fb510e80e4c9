#pragma once
// A hinge about `axis`, optionally limited to [minAngle, maxAngle] degrees from where it
// formed.

#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    // Limits are clamped to [-180, 180], and swapped if min > max.
    void SetLimits(float minDegrees, float maxDegrees);
    void SetUseLimits(bool use);

private:
    bool useLimits_ = false;
    float minAngle_ = -90.0f;
    float maxAngle_ = 90.0f;
};

}  // namespace engine
