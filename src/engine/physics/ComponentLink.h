#pragma once
// The physics world's access to the private links of its components. Internal to the physics
// folder; the components name it as their one friend.

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

class WorldState;

class ComponentLink {
public:
    // The record in the world (null while parked), and the world it is in or parked in.
    static ColliderRecord* Record(const Collider& collider) { return collider.record_; }
    static PhysicsWorld* World(const Collider& collider) { return collider.world_; }
    static ColliderRecord* Parked(const Collider& collider) { return collider.parked_; }
    static void Bind(Collider& collider, PhysicsWorld* world, ColliderRecord* record) {
        collider.world_ = world;
        collider.record_ = record;
        collider.parked_ = nullptr;
    }
    static void Park(Collider& collider, PhysicsWorld& world, ColliderRecord& record) {
        collider.world_ = &world;
        collider.record_ = nullptr;
        collider.parked_ = &record;
    }

    static BodyRecord* Record(const Rigidbody& body) { return body.record_; }
    static PhysicsWorld* World(const Rigidbody& body) { return body.world_; }
    static BodyRecord* Parked(const Rigidbody& body) { return body.parked_; }
    static void Bind(Rigidbody& body, PhysicsWorld* world, BodyRecord* record) {
        body.world_ = world;
        body.record_ = record;
        body.parked_ = nullptr;
    }
    static void Park(Rigidbody& body, PhysicsWorld& world, BodyRecord& record) {
        body.world_ = &world;
        body.record_ = nullptr;
        body.parked_ = &record;
    }

    static JointRecord* Record(const Joint& joint) { return joint.record_; }
    static PhysicsWorld* World(const Joint& joint) { return joint.world_; }
    static void Bind(Joint& joint, PhysicsWorld* world, JointRecord* record) {
        joint.world_ = world;
        joint.record_ = record;
    }

    // A connected body was given; it may since have been destroyed.
    static bool WantsConnectedBody(const Joint& joint) { return joint.connectedToBody_; }
    static bool HasConnectedFrame(const Joint& joint) { return joint.hasConnectedFrame_; }
    static const Quaternion& ConnectedFrame(const Joint& joint) { return joint.connectedFrame_; }
    static void SetConnectedFrame(Joint& joint, const Vector3& anchor, const Quaternion& frame) {
        if (!joint.hasConnectedAnchor_) {
            joint.connectedAnchor_ = anchor;
            joint.hasConnectedAnchor_ = true;
        }
        joint.connectedFrame_ = frame;
        joint.hasConnectedFrame_ = true;
    }

    static WorldState& State(PhysicsWorld& world) { return *world.state_; }
};

}  // namespace engine::physics_detail
