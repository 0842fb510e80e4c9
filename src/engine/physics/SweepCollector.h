#pragma once
// Keeps every hit of a convex sweep, not just the nearest, so a mover can report all it
// crossed in the order it met them. Internal to the physics folder.

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

struct SweepHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;  // compound child, for bodies
    float fraction = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // on the hit surface, towards the mover
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    std::vector<SweepHit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override;
    // Nearest first.
    void SortAlongPath();
};

}  // namespace engine::physics_detail
