/*
 * Decides which object pairs Bullet's broadphase keeps. The layer masks sit on the proxies and are
 * tested first; only then does SideOf read the record behind each object for KindsPair to compare.
 * Bullet's own ignore checks come last and are asked of both objects.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

namespace engine::physics_detail {

// The user pointer is untyped, so the tag has to be read before the cast. An object with neither
// tag counts as a static solid without a body.
PairSide SideOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kBodyObjectTag) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        return {body, false, !body->kinematic()};
    }
    if (object.getUserIndex() == kColliderObjectTag) {
        const auto* collider = static_cast<const ColliderRecord*>(object.getUserPointer());
        return {collider->body, collider->isTrigger(), false};
    }
    return {};
}

bool KindsPair(const PairSide& a, const PairSide& b) {
    // Without the null test, two colliders that have no body would count as parts of the same one.
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if (a.body != nullptr && b.body != nullptr &&
        a.body->component.IgnoresCollisionWith(b.body->component)) {
        return false;
    }
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

bool LayersPair(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
           (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if (!LayersPair(*proxy0, *proxy1)) {
        return false;
    }
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return KindsPair(SideOf(*object0), SideOf(*object1)) && object0->checkCollideWith(object1) &&
           object1->checkCollideWith(object0);
}

}  // namespace engine::physics_detail
