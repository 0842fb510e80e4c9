#pragma once
// Which Bullet object pairs the world tracks at all. Internal to the physics folder.
//
// Layers first (each object's group is its layer bit, its mask its layer's row of the
// collision matrix, or 0 when its body does not detect collisions), then kinds: nothing pairs
// with its own body, nor with a body that its body ignores (Rigidbody::IgnoreCollisionWith); a
// trigger pairs with anything (static colliders and other triggers too); two solids pair only
// if at least one is on a dynamic body.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class BodyRecord;

struct PairSide {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

PairSide SideOf(const btCollisionObject& object);
bool KindsPair(const PairSide& a, const PairSide& b);
bool LayersPair(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine::physics_detail
