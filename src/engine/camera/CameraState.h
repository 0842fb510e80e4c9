#pragma once
// What a camera shows: its pose and its vertical field of view, the unit that blends.

#include "engine/core/Math.h"

namespace engine {

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
    float fieldOfView = 60.0f;
};

// Position and field of view move linearly, the rotation turns the shortest way.
inline CameraState Blend(const CameraState& from, const CameraState& to, float weight) {
    return {glm::mix(from.position, to.position, weight),
            glm::slerp(from.rotation, to.rotation, weight),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
}

}  // namespace engine
