/*
 * Reduces a list of weighted targets to a centre and a sphere around it. Center and Sphere share
 * one filter, so a target left out of the mean cannot stretch the sphere either.
 */
#include "engine/camera/CameraTargetGroup.h"

#include <algorithm>

namespace engine {

bool CameraTargetGroup::Counts(const CameraTarget& target) {
    return target.weight > 0.0f && target.target;
}

Vector3 CameraTargetGroup::Center() const {
    Vector3 weightedSum(0.0f);
    float totalWeight = 0.0f;
    for (const CameraTarget& target : targets_) {
        if (Counts(target)) {
            weightedSum += target.target->position() * target.weight;
            totalWeight += target.weight;
        }
    }
    // Weights 1 and 3 at x = 0 and x = 8 give 24 / 4 = 6. The test avoids a division by zero.
    return totalWeight > 0.0f ? weightedSum / totalWeight : transform().position();
}

BoundingSphere CameraTargetGroup::Sphere() const {
    BoundingSphere sphere{Center(), 0.0f};
    for (const CameraTarget& target : targets_) {
        if (Counts(target)) {
            // Weight shifts the centre but not the reach: in that example, with radius 1 each, the
            // reaches are 7 and 3, so the sphere's radius is 7.
            const float reach = glm::distance(sphere.center, target.target->position()) +
                                std::max(target.radius, 0.0f);
            sphere.radius = std::max(sphere.radius, reach);
        }
    }
    return sphere;
}

bool CameraTargetGroup::SetTarget(std::size_t index, const CameraTarget& target) {
    if (index >= targets_.size()) {
        return false;
    }
    targets_[index] = target;
    return true;
}

}  // namespace engine
