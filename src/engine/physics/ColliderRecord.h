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

// What a collider's record knows of its present stay in the world; it starts afresh each time
// the collider is switched on.
struct ColliderPresence {
    ColliderRole role = ColliderRole::Unplaced;
    BodyRecord* body = nullptr;  // for Trigger (optional) and BodyPart

    btTransform partPose = btTransform::getIdentity();   // BodyPart: in its body's object frame
    btTransform sweepFrom = btTransform::getIdentity();  // Trigger: pose after the last step
    std::uint64_t poseVersion = 0;       // Static/Trigger: whole chain; BodyPart: up to the body
    std::uint64_t hierarchyVersion = 0;  // parent links up to the root
    std::uint64_t sweepVersion = 0;      // Trigger: whole chain when sweepFrom was taken
    int layer = 0;                       // layer the Bullet filter was set for
    bool shapeDirty = true;
    bool inWorld = false;  // Static/Trigger: `object` is in the Bullet world
};

// A switched-off collider keeps its record, shape and object (out of the Bullet world), so a
// pooled object comes back without allocating.
class ColliderRecord : public ColliderPresence {
public:
    ColliderRecord(Collider& owner, std::uint32_t recordId);

    Collider& collider;
    std::uint32_t id;  // a new one for every stay: contacts of an earlier stay never match

    ColliderShape shape;  // as last built
    Vector3 builtScale{0.0f};
    std::unique_ptr<btConvexShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger

    GameObject& gameObject() const;
    bool isTrigger() const { return role == ColliderRole::Trigger; }
    // Where the primitive is as the transforms have it now.
    btTransform PoseFromTransform() const;
    // Describes the collider at its object's scale now and builds the Bullet shape (keeping the
    // one it has when the description has not changed).
    void BuildShape();
    // World pose of the primitive as Bullet has it.
    btTransform BulletPose() const;
    // Back from parking, unplaced, under a new id; the shape is checked again when placed.
    void Reactivate(std::uint32_t newId);
};

// The collider a Bullet object (and, for a body's compound, a child index) stands for.
ColliderRecord* RecordOf(const btCollisionObject& object, int childIndex);

}  // namespace engine::physics_detail
