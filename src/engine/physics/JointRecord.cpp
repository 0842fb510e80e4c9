/*
 * Turns a joint component into a Bullet constraint and takes it down again. TryForm looks up the
 * records of both bodies, expresses the joint frame relative to each, and builds a cone-twist or a
 * hinge from the two frames. The connected side is stored on the joint, not in the record, so it
 * outlives a Break and the next forming reuses it. Frames are worked out relative to the objects
 * first and moved to the centres of mass last.
 */
#include "engine/physics/JointRecord.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"

namespace engine::physics_detail {
namespace {

// Gives null alike for no body, no record and a body outside the world, so callers need a single
// test.
BodyRecord* InWorldRecord(const Rigidbody* body) {
    BodyRecord* record = body != nullptr ? ComponentLink::Record(*body) : nullptr;
    return record != nullptr && record->inWorld ? record : nullptr;
}

// A rotation whose column `primaryColumn` is `primary` and whose next column is as close to
// `secondary` as it can be.
btMatrix3x3 FrameBasis(const btVector3& primary, const btVector3& secondary, int primaryColumn) {
    btVector3 first = primary.fuzzyZero() ? btVector3(1, 0, 0) : primary.normalized();
    // Takes away the part of `secondary` that lies along the first axis. With (1, 0, 0) and (1, 1,
    // 0) the dot product is 1, which leaves (0, 1, 0).
    btVector3 second = secondary - first * first.dot(secondary);
    // Parallel axes leave almost nothing to normalize, so an arbitrary perpendicular is used
    // instead.
    if (second.length2() < 1e-8f) {
        btVector3 unused;
        btPlaneSpace1(first, second, unused);
    }
    second.normalize();
    const btVector3 third = first.cross(second);
    btVector3 columns[3];
    // Filling the columns in cyclic order keeps the basis right-handed whichever column is
    // primary. With 2, the first axis becomes Z, the second X and the third Y, and Z cross X is Y.
    columns[primaryColumn] = first;
    columns[(primaryColumn + 1) % 3] = second;
    columns[(primaryColumn + 2) % 3] = third;
    // The constructor takes its numbers row by row, so the x of each column comes first.
    return btMatrix3x3(columns[0].x(), columns[1].x(), columns[2].x(),  //
                       columns[0].y(), columns[1].y(), columns[2].y(),  //
                       columns[0].z(), columns[1].z(), columns[2].z());
}

// The joint frame in its own object's frame (scaled anchor, unscaled axes).
btTransform OwnFrame(const Joint& joint) {
    const Vector3 anchor = joint.anchor() * joint.transform().lossyScale();
    // Bullet twists a cone-twist about the frame's X axis but turns a hinge about its Z axis, so
    // the joint's axis goes into column 0 for one and column 2 for the other.
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        return btTransform(FrameBasis(ToBullet(joint.axis()), ToBullet(cone->swingAxis()), 0),
                           ToBullet(anchor));
    }
    return btTransform(FrameBasis(ToBullet(joint.axis()), btVector3(0, 1, 0), 2), ToBullet(anchor));
}

// The joint frame in the connected object's frame: remembered from the first forming.
btTransform ConnectedFrame(Joint& joint, const btTransform& ownObjectPose,
                           const BodyRecord& connected) {
    if (!ComponentLink::HasConnectedFrame(joint)) {
        RememberConnectedFrame(joint, ownObjectPose, connected.ObjectPose(),
                               connected.component.transform().lossyScale());
    }
    // The anchor is stored without scale, so the connected object's scale at the time of forming
    // is applied here.
    const Vector3 anchor = joint.connectedAnchor() * connected.component.transform().lossyScale();
    return btTransform(ToBullet(ComponentLink::ConnectedFrame(joint)), ToBullet(anchor));
}

float Radians(float degrees) {
    return degrees * math::kDegToRad;
}

std::unique_ptr<btTypedConstraint> BuildConeTwist(const ConeTwistJoint& joint, btRigidBody& own,
                                                  const btTransform& ownFrame,
                                                  btRigidBody* connected,
                                                  const btTransform& connectedFrame) {
    auto cone = connected != nullptr ? std::make_unique<btConeTwistConstraint>(
                                           own, *connected, ownFrame, connectedFrame)
                                     : std::make_unique<btConeTwistConstraint>(own, ownFrame);
    // Bullet's first swing span turns about the frame's third axis, the second about the
    // swing axis.
    cone->setLimit(Radians(joint.swing2Limit()), Radians(joint.swing1Limit()),
                   Radians(joint.twistLimit()));
    return cone;
}

std::unique_ptr<btTypedConstraint> BuildHinge(const HingeJoint& joint, btRigidBody& own,
                                              const btTransform& ownFrame, btRigidBody* connected,
                                              const btTransform& connectedFrame) {
    auto hinge = connected != nullptr ? std::make_unique<btHingeConstraint>(
                                            own, *connected, ownFrame, connectedFrame)
                                      : std::make_unique<btHingeConstraint>(own, ownFrame);
    // A Bullet hinge turns freely until it is given a limit, so an unlimited joint needs no call.
    if (joint.useLimits()) {
        hinge->setLimit(Radians(joint.minAngle()), Radians(joint.maxAngle()));
    }
    return hinge;
}

}  // namespace

void RememberConnectedFrame(Joint& joint, const btTransform& ownObjectPose,
                            const btTransform& connectedObjectPose, const Vector3& connectedScale) {
    // Goes from the joint object to the world and from there into the connected object. Without
    // rotation or anchor, a joint object at x = 5 and a connected object at x = 3 give an origin
    // of x = 2.
    const btTransform frame = connectedObjectPose.inverse() * (ownObjectPose * OwnFrame(joint));
    const Vector3 origin = ToEngine(frame.getOrigin());
    // Divides out the scale that ConnectedFrame multiplies back in: an origin of 2 at scale 2 is
    // stored as 1. A zero scale stores 0 instead of an infinity or NaN.
    const auto safe = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    ComponentLink::SetConnectedFrame(
        joint,
        {safe(origin.x, connectedScale.x), safe(origin.y, connectedScale.y),
         safe(origin.z, connectedScale.z)},
        ToEngine(frame.getRotation()));
}

JointRecord::JointRecord(Joint& owner) : joint(owner) {}

JointRecord::~JointRecord() = default;

bool JointRecord::TryForm(btDiscreteDynamicsWorld& world) {
    if (formed()) {
        return true;
    }
    BodyRecord* ownBody = InWorldRecord(joint.GetComponent<Rigidbody>());
    BodyRecord* connectedBody = InWorldRecord(joint.connectedBody());
    // A missing connected body is acceptable only for a joint that is meant to be tied to the
    // world; otherwise forming has to wait. A body cannot be joined to itself either.
    if (ownBody == nullptr ||
        (ComponentLink::WantsConnectedBody(joint) && connectedBody == nullptr) ||
        ownBody == connectedBody) {
        return false;
    }
    const btTransform ownFrameInObject = OwnFrame(joint);
    // Bullet places a body by its centre of mass, so the offset is taken out. An anchor at y = 1
    // with the centre of mass at y = 0.25 becomes y = 0.75.
    const btTransform ownFrame = ownBody->centerOfMass.inverse() * ownFrameInObject;
    btTransform connectedFrame = btTransform::getIdentity();
    if (connectedBody != nullptr) {
        connectedFrame = connectedBody->centerOfMass.inverse() *
                         ConnectedFrame(joint, ownBody->ObjectPose(), *connectedBody);
    }
    btRigidBody* other = connectedBody != nullptr ? connectedBody->body.get() : nullptr;
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        constraint = BuildConeTwist(*cone, *ownBody->body, ownFrame, other, connectedFrame);
    } else if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        constraint = BuildHinge(*hinge, *ownBody->body, ownFrame, other, connectedFrame);
    } else {
        return false;
    }
    // Passing true turns off collisions between the two linked bodies.
    world.addConstraint(constraint.get(), true);
    own = ownBody;
    connected = connectedBody;
    return true;
}

void JointRecord::Break(btDiscreteDynamicsWorld& world) {
    if (constraint != nullptr) {
        // The world holds only a raw pointer to the constraint, so it has to let go before the
        // constraint is freed.
        world.removeConstraint(constraint.get());
        constraint.reset();
    }
    own = nullptr;
    connected = nullptr;
}

}  // namespace engine::physics_detail
