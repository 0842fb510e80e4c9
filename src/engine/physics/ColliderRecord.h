#pragma once
// The physics world's state for one registered collider. Internal to the physics folder.

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
}

namespace engine::physics_detail {

class BodyRecord;

// Tags in btCollisionObject::getUserIndex() telling what the user pointer points at.
inline constexpr int kColliderObjectTag = 0x5C01;
inline constexpr int kBodyObjectTag = 0x5B0D;

enum class ColliderRole {
    Unplaced,  // registered, not yet in the Bullet world
    Static,    // own static object
    Trigger,   // own kinematic object without contact response, follows its transform
    BodyPart,  // child of its body's compound shape
};

class ColliderRecord {
public:
    ColliderRecord(Collider& owner, std::uint32_t recordId);

    Collider& collider;
    const std::uint32_t id;
    ColliderRole role = ColliderRole::Unplaced;
    BodyRecord* body = nullptr;  // for Trigger (optional) and BodyPart

    ColliderShape shape;  // as last built
    Vector3 builtScale{0.0f};
    std::unique_ptr<btConvexShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger

    btTransform partPose = btTransform::getIdentity();   // BodyPart: in its body's object frame
    btTransform sweepFrom = btTransform::getIdentity();  // Trigger: pose after the last step
    unsigned poseSignature = 0;    // Static/Trigger: whole chain; BodyPart: up to the body
    unsigned parentSignature = 0;  // parent links up to the root
    unsigned sweepSignature = 0;   // Trigger: whole chain when sweepFrom was taken
    int layer = 0;                 // layer the Bullet filter was set for
    bool shapeDirty = true;

    GameObject& gameObject() const;
    bool isTrigger() const { return role == ColliderRole::Trigger; }
    // Where the primitive is as the transforms have it now.
    btTransform PoseFromTransform() const;
    // Describes the collider at its object's scale now and builds the Bullet shape.
    void BuildShape();
    // World pose of the primitive as Bullet has it.
    btTransform BulletPose() const;
};

// The collider a Bullet object (and, for a body's compound, a child index) stands for.
ColliderRecord* RecordOf(const btCollisionObject& object, int childIndex);

}  // namespace engine::physics_detail
