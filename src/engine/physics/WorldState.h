#pragma once
// Everything a physics world holds: Bullet's world and the records of the registered
// components, and how records enter and leave Bullet with their filters. A switched-off
// component's record stays parked, Bullet objects and all, until the component returns or is
// destroyed. A body that leaves the world is stowed rather than taken out of Bullet's: it keeps
// its broadphase proxy (Bullet would free it and make a new one on its return), in no group and
// with no mask, static, asleep for good and without pairs, and every query skips it; it leaves
// Bullet's world only when its record goes, or to come back as a moving body when Bullet took
// it in as a static one (Bullet steps only what was not static when added). Internal to the physics
// folder; the stages of a step (StepSync, PoseWriter, MoverSweeps, ContactCollector) and the
// queries work on it.

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BroadphaseQuery.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointRecord.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/SweepCollector.h"
#include "engine/physics/TriggerDispatcher.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::physics_detail {

class WorldState {
public:
    explicit WorldState(PhysicsWorld& world);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    // Capsules against boxes, in either order (the dispatcher looks them up by both shapes).
    CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule;
    TriggerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld bullet;
    PairFilter pairFilter;
    ContactTracker contacts;
    BroadphaseQuery broadphaseQuery{broadphase};
    SweepCollector sweepCollector;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // in registration order
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<BodyRecord*> bodiesByDepth;  // parents before children, for write-back
    // Records of switched-off components, kept for their return.
    std::vector<std::unique_ptr<ColliderRecord>> parkedColliders;
    std::vector<std::unique_ptr<BodyRecord>> parkedBodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    btVector3 gravity;
    unsigned matrixRevision = 0;
    std::uint32_t nextColliderId = 1;
    bool structureDirty = false;
    bool jointsDirty = false;
    bool autoSyncTransforms = true;

    // Switched on: a new record, or the parked one back in the world.
    void AddCollider(Collider& collider);
    // Switched off: out of the world and every contact; the record waits, parked.
    void ParkCollider(Collider& collider);
    // Destroyed: out of the world, and the record goes.
    void ReleaseCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void ParkBody(Rigidbody& body);
    void ReleaseBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // A Static or Trigger record's own object, made and added with its filter.
    void InsertObject(ColliderRecord& record);
    // Takes the object out of the Bullet world and the record out of its body; the object is
    // kept for the record's next placement.
    void ExtractObject(ColliderRecord& record);
    // Takes a part out of its body; the body leaves Bullet until it is rebuilt.
    void DetachPart(ColliderRecord& record);
    void InsertBody(BodyRecord& body);
    void ExtractBody(BodyRecord& body);
    // Group and mask for the record's layer now (see PairFilter).
    void RefreshFilter(ColliderRecord& record);
    void RefreshFilter(BodyRecord& body);
    void BreakJointsOf(const BodyRecord& body);

    // Brings placement, compounds and joints up to date.
    void EnsureStructure();
    // Catches the world up with the transforms (for queries between steps).
    void SyncForQuery();
    // What a query needs first: the structure, and the transforms when syncing is automatic.
    void PrepareQuery();
    void SetGravity(const btVector3& newGravity);

private:
    int GroupOf(int layer) const;
    int MaskOf(int layer, bool detect) const;
    bool Detects(const ColliderRecord& record) const;
    void LeaveWorld(ColliderRecord& record);
    void LeaveWorld(BodyRecord& record);
    void Refilter(btBroadphaseProxy& proxy, int group, int mask);
    void Stow(btCollisionObject& object);
    // Back from stowing: box, filter and pairs for where it is now.
    void Unstow(btCollisionObject& object, int group, int mask);
    // The record goes: its stowed body leaves Bullet's world.
    void Discard(BodyRecord& record);
    void DetachEverything();
};

}  // namespace engine::physics_detail
