/*
 * Holds the Bullet side of one collider: it builds the shape from the component's description,
 * works out where the primitive is, and maps a Bullet object met in a contact back to its record.
 * The transforms supply the pose as long as Bullet has none.
 */
#include "engine/physics/ColliderRecord.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeFactory.h"

namespace engine::physics_detail {

ColliderRecord::ColliderRecord(Collider& owner, std::uint32_t recordId)
    : collider(owner), id(recordId) {}

GameObject& ColliderRecord::gameObject() const {
    return collider.gameObject();
}

btTransform ColliderRecord::PoseFromTransform() const {
    const Transform& transform = collider.transform();
    return ShapePose(shape, MakePose(transform.position(), transform.rotation()));
}

void ColliderRecord::BuildShape() {
    builtScale = collider.transform().lossyScale();
    const ColliderShape described = collider.Describe(builtScale);
    // The comparison covers every field, so a moved centre replaces the shape as well as a new
    // size does.
    if (bulletShape == nullptr || !(described == shape)) {
        bulletShape = physics_detail::BuildShape(described);
    }
    shape = described;
    shapeDirty = false;
}

btTransform ColliderRecord::BulletPose() const {
    if (role == ColliderRole::BodyPart && body != nullptr) {
        return body->body->getWorldTransform() * body->ChildPose(*this);
    }
    return inWorld ? object->getWorldTransform() : PoseFromTransform();
}

void ColliderRecord::Reactivate(std::uint32_t newId) {
    // Assigning through the base resets only the presence part and leaves shape, bulletShape and
    // object in place for reuse. It also sets shapeDirty again.
    static_cast<ColliderPresence&>(*this) = ColliderPresence{};
    id = newId;
}

ColliderRecord* RecordOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kColliderObjectTag) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    if (object.getUserIndex() == kBodyObjectTag) {
        // Only a body's compound needs the child index to tell its parts apart.
        return static_cast<const BodyRecord*>(object.getUserPointer())->PartAt(childIndex);
    }
    return nullptr;
}

}  // namespace engine::physics_detail
