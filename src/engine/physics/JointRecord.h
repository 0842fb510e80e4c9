#pragma once
// The physics world's state for one registered joint: the Bullet constraint while the joint is
// formed. Internal to the physics folder.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Joint.h"

namespace engine::physics_detail {

class BodyRecord;

// Remembers the joint frame in the connected object's frame from where the two objects stand,
// as the joint's first forming does.
void RememberConnectedFrame(Joint& joint, const btTransform& ownObjectPose,
                            const btTransform& connectedObjectPose, const Vector3& connectedScale);

class JointRecord {
public:
    explicit JointRecord(Joint& owner);
    ~JointRecord();
    JointRecord(const JointRecord&) = delete;
    JointRecord& operator=(const JointRecord&) = delete;

    Joint& joint;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;

    bool formed() const { return constraint != nullptr; }
    bool Involves(const BodyRecord& body) const { return own == &body || connected == &body; }
    // Forms the constraint if both bodies are in the world; true if it is formed afterwards.
    bool TryForm(btDiscreteDynamicsWorld& world);
    void Break(btDiscreteDynamicsWorld& world);
};

}  // namespace engine::physics_detail
