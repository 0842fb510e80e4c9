#pragma once
// The physics world's state for one registered Rigidbody: its Bullet body and compound shape,
// and what the world needs between steps. Internal to the physics folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

class ColliderRecord;

// What a body's record knows of its present stay in the world; it starts afresh each time the
// body is switched on.
struct BodyPresence {
    btTransform centerOfMass = btTransform::getIdentity();  // body frame in the object frame
    btVector3 inertiaPerMass{0.1f, 0.1f, 0.1f};
    float sweepThreshold = 0.0f;  // moving farther than this in a step calls for a sweep

    btTransform preStepPose = btTransform::getIdentity();
    btVector3 preStepVelocity{0, 0, 0};
    btTransform lastWritten = btTransform::getIdentity();
    std::optional<btVector3> movePosition;
    std::optional<btQuaternion> moveRotation;
    Vector3 builtScale{1.0f};
    std::uint64_t poseVersion = 0;       // the transform's when the world last caught up
    std::uint64_t hierarchyVersion = 0;  // the same, of its parent links
    int layer = 0;
    int depth = 0;
    bool inWorld = false;
    bool direct = false;  // the body's shape is parts[0]'s own
    bool compoundDirty = true;
    bool teleported = false;   // placed by game code this step: its triggers do not sweep
    bool movedByCall = false;  // a kinematic moved by MovePosition/MoveRotation this step
};

// A switched-off body keeps its record and Bullet objects (out of the Bullet world), so a
// pooled object comes back without allocating.
class BodyRecord : public BodyPresence {
public:
    explicit BodyRecord(Rigidbody& owner);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    Rigidbody& component;
    // A body of one solid collider collides with that collider's shape itself: Bullet's
    // compound algorithms allocate on every step. Bodies of several use the compound.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Solid colliders; once built, part i of the body's shape is parts[i]. Parts added since
    // the last build sit at the end.
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> triggers;
    // Out of the world but left in Bullet's, touching nothing, so that its next stay keeps the
    // broadphase proxy (see WorldState).
    bool stowed = false;
    // Bullet saw it static when it was added: it does not step it, whatever its flags say later.
    bool addedStatic = false;

    bool kinematic() const { return component.isKinematic(); }
    bool solid() const { return !parts.empty(); }
    // A kinematic body without a solid collider touches nothing: Bullet may leave it asleep
    // and its box need not follow it (a rag doll's bones before it falls).
    bool inert() const { return kinematic() && !solid(); }

    btTransform ObjectPose() const { return body->getWorldTransform() * centerOfMass.inverse(); }
    btTransform BodyPoseFor(const btTransform& objectPose) const {
        return objectPose * centerOfMass;
    }
    int builtPartCount() const { return direct ? 1 : compound->getNumChildShapes(); }
    // Pose of built part i in the body frame.
    btTransform BuiltPartPose(int index) const;
    // Pose of a part in the body frame (as built, or as it would be).
    btTransform ChildPose(const ColliderRecord& part) const;
    ColliderRecord* PartAt(int childIndex) const;

    void AddPart(ColliderRecord& part);
    // Takes the part out of the body's shape at once (its shape may be about to go). The body
    // must be out of the Bullet world: its shape may change kind.
    void RemovePart(ColliderRecord& part);
    void RemoveTrigger(ColliderRecord& trigger);

    // Compound, centre of mass and inertia from the parts, placed where the transform is.
    void RebuildShape();
    // Flags, mass, damping, axis locks, continuous collision and gravity from the component.
    void ApplySettings(const btVector3& worldGravity);
    void ApplyMass();
    void ApplyDamping();
    void ApplyAxisLocks();
    void ApplyGravity(const btVector3& worldGravity);
    // Places the body for its object at `objectPose`; with `teleport` no motion is derived
    // from the jump (kinematic bodies otherwise get the velocity of the move).
    void PlaceObject(const btTransform& objectPose, bool teleport);

    // Out of the world for a while: lets go of its parts, whose shapes may go meanwhile.
    void Park();
    // Back from parking: a fresh Bullet body and presence, as a new record has them (a stowed
    // body keeps its place in Bullet's world).
    void Reactivate();

private:
    void MakeFreshBody();
    void ClearCompound();
    void MeasureParts(const btTransform& toObject);
    void BuildCompound();

    std::vector<btScalar> volumeShares_;  // scratch of BuildCompound
};

}  // namespace engine::physics_detail
