/*
 * Rebuilds the contents of one Bullet world in a second one that can be stepped by itself. The
 * constructor sets up the world, then copies the objects, and only then the joints, because each
 * joint is rebuilt between copies found through the source-to-copy pairs noted on the way. Shapes
 * are shared and not copied, so the source's shapes must outlive this object. While stepping, the
 * filter decides which overlapping objects become pairs.
 */
#include "game/BareWorldCopy.h"

#include <algorithm>

namespace bench {
namespace {

bool Moves(const btCollisionObject& object) {
    return !object.isStaticOrKinematicObject();
}

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Bullet stores inverse mass and inertia, with 0 for what cannot be moved. 0.25 gives 4, and 0
// stays 0, which the body constructor again takes as immovable, instead of a division by zero.
btScalar Inverse(btScalar value) {
    return value != btScalar(0) ? btScalar(1) / value : btScalar(0);
}

}  // namespace

bool BareWorldCopy::Filter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                    btBroadphaseProxy* b) const {
    // Both sides must agree: if a's mask includes b's group but b's mask is 0, there is no pair.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto& first = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(b->m_clientObject);
    // A kinematic probe and a still trigger zone do pair, though neither is moved by Bullet. Two
    // plain still colliders do not.
    return Moves(first) || Moves(second) || IsTrigger(first) || IsTrigger(second);
}

BareWorldCopy::BareWorldCopy(btDiscreteDynamicsWorld& source) {
    // Set before any object is added, because the broadphase already looks for pairs when an
    // object enters.
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setForceUpdateAllAabbs(false);
    world_.setLatencyMotionStateInterpolation(false);
    world_.setGravity(source.getGravity());
    world_.getSolverInfo() = source.getSolverInfo();
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        CopyObject(*objects[i]);
    }
    for (int i = 0; i < source.getNumConstraints(); ++i) {
        CopyJoint(*source.getConstraint(i));
    }
}

BareWorldCopy::~BareWorldCopy() {
    // The world holds plain pointers, and objects_ is destroyed before world_, so everything has
    // to leave the world here. Joints go first because they refer to the bodies.
    for (const auto& joint : joints_) {
        world_.removeConstraint(joint.get());
    }
    for (const auto& object : objects_) {
        world_.removeCollisionObject(object.get());
    }
}

void BareWorldCopy::CopyObject(const btCollisionObject& object) {
    // Layers are kept in the broadphase proxy, not in the object, so this works only for objects
    // that are in a world.
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    if (group == 0) {
        return;  // in no layer: left in the world for a later stay, touching nothing
    }
    const btRigidBody* body = btRigidBody::upcast(&object);
    // Plain collision objects, such as colliders and triggers without a body, need only shape,
    // pose, flags and activation state.
    if (body == nullptr) {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(object.getCollisionShape()));
        copy->setWorldTransform(object.getWorldTransform());
        copy->setInterpolationWorldTransform(object.getInterpolationWorldTransform());
        copy->setCollisionFlags(object.getCollisionFlags());
        copy->forceActivationState(object.getActivationState());
        world_.addCollisionObject(copy.get(), group, mask);
        objects_.push_back(std::move(copy));
        return;
    }
    if (body->isKinematicObject() && mask == 0) {
        return;  // touches nothing: not part of the level's physics
    }
    const btVector3 inverseInertia = body->getInvInertiaDiagLocal();
    const btVector3 inertia(Inverse(inverseInertia.x()), Inverse(inverseInertia.y()),
                            Inverse(inverseInertia.z()));
    btRigidBody::btRigidBodyConstructionInfo info(
        Inverse(body->getInvMass()), nullptr,
        const_cast<btCollisionShape*>(body->getCollisionShape()), inertia);
    info.m_startWorldTransform = body->getWorldTransform();
    info.m_linearDamping = body->getLinearDamping();
    info.m_angularDamping = body->getAngularDamping();
    info.m_friction = body->getFriction();
    info.m_restitution = body->getRestitution();
    auto copy = std::make_unique<btRigidBody>(info);
    // Flags must be in place before addRigidBody, which reads them to decide whether the body is
    // static and whether it takes the world's gravity.
    copy->setCollisionFlags(body->getCollisionFlags());
    copy->setFlags(body->getFlags());
    copy->setInterpolationWorldTransform(body->getInterpolationWorldTransform());
    copy->setLinearVelocity(body->getLinearVelocity());
    copy->setAngularVelocity(body->getAngularVelocity());
    copy->setLinearFactor(body->getLinearFactor());
    copy->setAngularFactor(body->getAngularFactor());
    copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
    copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
    world_.addRigidBody(copy.get(), group, mask);
    // Added bodies take the world's gravity; a body may have its own (or none).
    copy->setGravity(body->getGravity());
    // Forces the state, so a body asleep in the source starts asleep here. The deactivation time
    // goes along, so one that was about to fall asleep does not start its wait again.
    copy->forceActivationState(body->getActivationState());
    copy->setDeactivationTime(body->getDeactivationTime());
    bodyCopies_.emplace_back(body, copy.get());
    objects_.push_back(std::move(copy));
}

int BareWorldCopy::awakeBodyCount() const {
    int awake = 0;
    for (const auto& [source, copy] : bodyCopies_) {
        // Static and kinematic bodies can also report themselves active, so they are ruled out
        // first.
        awake += Moves(*copy) && copy->isActive() ? 1 : 0;
    }
    return awake;
}

// Returns null for a body that was left out and also for Bullet's fixed body; CopyJoint has to
// tell the two apart.
btRigidBody* BareWorldCopy::CopyOf(const btRigidBody& body) const {
    const auto found = std::find_if(bodyCopies_.begin(), bodyCopies_.end(),
                                    [&body](const auto& pair) { return pair.first == &body; });
    return found != bodyCopies_.end() ? found->second : nullptr;
}

void BareWorldCopy::CopyJoint(const btTypedConstraint& joint) {
    btRigidBody* own = CopyOf(joint.getRigidBodyA());
    btRigidBody* other = CopyOf(joint.getRigidBodyB());
    // Bullet's fixed body stands in for the world; it is in no world itself.
    const bool toWorld = joint.getRigidBodyB().getBroadphaseHandle() == nullptr;
    // A joint to a left-out body is dropped, since that body has a proxy but no copy. A joint to
    // the fixed body has neither, and is rebuilt below with the one-body constructor.
    if (own == nullptr || (other == nullptr && !toWorld)) {
        return;
    }
    std::unique_ptr<btTypedConstraint> copy;
    if (joint.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
        const auto& cone = static_cast<const btConeTwistConstraint&>(joint);
        auto made = other != nullptr
                        ? std::make_unique<btConeTwistConstraint>(*own, *other, cone.getAFrame(),
                                                                  cone.getBFrame())
                        : std::make_unique<btConeTwistConstraint>(*own, cone.getAFrame());
        made->setLimit(cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan(),
                       cone.getLimitSoftness(), cone.getBiasFactor(), cone.getRelaxationFactor());
        copy = std::move(made);
    } else if (joint.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
        const auto& hinge = static_cast<const btHingeConstraint&>(joint);
        auto made = other != nullptr ? std::make_unique<btHingeConstraint>(
                                           *own, *other, hinge.getAFrame(), hinge.getBFrame())
                                     : std::make_unique<btHingeConstraint>(*own, hinge.getAFrame());
        // A hinge without a limit must stay free, so limits are set only where the source has
        // them.
        if (hinge.hasLimit()) {
            made->setLimit(hinge.getLowerLimit(), hinge.getUpperLimit(), hinge.getLimitSoftness(),
                           hinge.getLimitBiasFactor(), hinge.getLimitRelaxationFactor());
        }
        copy = std::move(made);
    } else {
        // Joints of other types are not copied, so jointCount can be lower than the source's
        // number.
        return;
    }
    // True turns off collisions between the two joined bodies.
    world_.addConstraint(copy.get(), true);
    joints_.push_back(std::move(copy));
}

}  // namespace bench
