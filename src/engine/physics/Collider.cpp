/*
 * Connects a collider component to the physics world: enabling registers it, disabling parks it
 * and destruction releases it. Changes to its settings only raise dirty flags on the record and
 * the world, so several changes before a step cost one rebuild. A null record_ means the collider
 * is in no world, and then there is nothing to mark or park.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/WorldState.h"

namespace engine {
namespace {

Vector3 LocalHalfSize(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return shape.halfExtents;
        case ColliderShape::Kind::Sphere:
            return Vector3(shape.radius);
        case ColliderShape::Kind::Capsule: {
            Vector3 half(shape.radius);
            // The caps already reach one radius past the straight part, so radius 0.5 with
            // halfSegment 0.5 gives 1.0 along the axis and 0.5 across it.
            half[shape.axis] += shape.halfSegment;
            return half;
        }
    }
    return Vector3(0.0f);
}

}  // namespace

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

Collider::~Collider() {
    // world_ stays set while the collider is parked, so a switched-off one is released here too.
    if (world_ != nullptr) {
        physics_detail::ComponentLink::State(*world_).ReleaseCollider(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return record_ != nullptr && record_->body != nullptr ? &record_->body->component : nullptr;
}

Bounds Collider::bounds() const {
    const Transform& own = transform();
    const ColliderShape shape = Describe(own.lossyScale());
    const Quaternion rotation = own.rotation();
    const glm::mat3 turn = glm::mat3_cast(rotation);
    glm::mat3 absolute;
    for (int column = 0; column < 3; ++column) {
        absolute[column] = glm::abs(turn[column]);
    }
    // Absolute matrix entries add up what each local axis contributes to a world axis: half size
    // (1, 2, 0.5) turned 90 degrees about z gives extents (2, 1, 0.5).
    return {own.position() + rotation * shape.center, absolute * LocalHalfSize(shape)};
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::ForHost(gameObject().host())) {
        physics_detail::ComponentLink::State(*world).AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (record_ != nullptr) {
        physics_detail::ComponentLink::State(*world_).ParkCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (record_ != nullptr) {
        record_->shapeDirty = true;
        physics_detail::ComponentLink::State(*world_).structureDirty = true;
    }
}

}  // namespace engine
