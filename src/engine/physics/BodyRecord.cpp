/*
 * Keeps a Rigidbody's Bullet body in step with its component and colliders. Adding or removing
 * parts edits the list and marks the shape dirty; RebuildShape then turns the parts into a shape,
 * a centre of mass and an inertia per kilogram, which ApplySettings scales by the mass, so a
 * rebuild has to come before the settings. The body frame sits at the centre of mass, and poses
 * pass between it and the object frame through centerOfMass. Park and Reactivate empty and renew
 * the record while reusing its Bullet objects.
 */
#include "engine/physics/BodyRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ShapeFactory.h"

namespace engine::physics_detail {
namespace {

// Inertia per kilogram of a ball of 0.5 m radius, for bodies without solid colliders.
constexpr float kDefaultInertiaPerMass = 0.1f;

// Bullet leaves (1 - damping)^dt of the velocity after a step, so this makes it decay as e^(-drag
// * dt) whatever the step length. Drag 0 gives 0, drag 1 about 0.632; negative drag counts as 0.
float DampingFromDrag(float drag) {
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

}  // namespace

BodyRecord::BodyRecord(Rigidbody& owner)
    : component(owner), compound(std::make_unique<btCompoundShape>(false)) {
    MakeFreshBody();
}

BodyRecord::~BodyRecord() = default;

void BodyRecord::MakeFreshBody() {
    btRigidBody::btRigidBodyConstructionInfo info(component.mass(), nullptr, compound.get());
    if (body == nullptr) {
        body = std::make_unique<btRigidBody>(info);
    } else {
        // A new body in the old storage: no velocity, sleep or solver state of the last stay.
        btBroadphaseProxy* proxy = body->getBroadphaseHandle();
        // The assignment below overwrites these links with those of a body in no world; Bullet
        // needs them to find a body that is still in its world.
        const int worldIndex = body->getWorldArrayIndex();
        *body = btRigidBody(info);
        body->setBroadphaseHandle(proxy);
        body->setWorldArrayIndex(worldIndex);
    }
    // Set on both paths, since the assignment wipes them too.
    body->setUserPointer(this);
    body->setUserIndex(kBodyObjectTag);
}

void BodyRecord::Park() {
    ClearCompound();
    // As empty as a new compound, for a body that comes back without solid parts.
    compound->recalculateLocalAabb();
    // A direct body still points at its part's own shape, which may be destroyed while it is
    // parked; the compound belongs to this record.
    body->setCollisionShape(compound.get());
    direct = false;
    parts.clear();
    triggers.clear();
}

// Only the BodyPresence base is reset; stowed, addedStatic and the Bullet objects stay. The fresh
// body comes before the stowed marks because it would wipe them.
void BodyRecord::Reactivate() {
    static_cast<BodyPresence&>(*this) = BodyPresence{};
    MakeFreshBody();
    if (stowed) {
        // Still in Bullet's world until it is placed: as inert as it was.
        body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        body->forceActivationState(DISABLE_SIMULATION);
    }
}

btTransform BodyRecord::BuiltPartPose(int index) const {
    return direct ? btTransform::getIdentity() : compound->getChildTransform(index);
}

btTransform BodyRecord::ChildPose(const ColliderRecord& part) const {
    const int count = builtPartCount();
    for (int i = 0; i < count; ++i) {
        if (parts[static_cast<std::size_t>(i)] == &part) {
            return BuiltPartPose(i);
        }
    }
    // Not built yet: derived from the current centre of mass, which the next build may shift.
    return centerOfMass.inverse() * part.partPose;
}

ColliderRecord* BodyRecord::PartAt(int childIndex) const {
    const int built = builtPartCount();
    if (childIndex >= 0 && childIndex < built) {
        return parts[static_cast<std::size_t>(childIndex)];
    }
    // An index outside the built parts, such as -1, falls back to the first part; with nothing
    // built the answer is null.
    return built > 0 ? parts.front() : nullptr;
}

void BodyRecord::AddPart(ColliderRecord& part) {
    parts.push_back(&part);
    compoundDirty = true;
}

// Keeps parts[i] matched to child i. With A, B, C built and D waiting, removing A leaves children
// C, B; the swap and erase turn the list into C, B, D.
void BodyRecord::RemovePart(ColliderRecord& part) {
    const auto found = std::find(parts.begin(), parts.end(), &part);
    if (found == parts.end()) {
        return;
    }
    const int index = static_cast<int>(found - parts.begin());
    // Zero while direct, so parts added after a direct one take the last branch.
    const int built = compound->getNumChildShapes();
    if (direct && index == 0) {
        direct = false;
        body->setCollisionShape(compound.get());
        parts.erase(found);
    } else if (index < built) {
        // Bullet moves its last child into the gap; the parts follow suit.
        compound->removeChildShapeByIndex(index);
        std::swap(parts[static_cast<std::size_t>(index)],
                  parts[static_cast<std::size_t>(built - 1)]);
        parts.erase(parts.begin() + (built - 1));
    } else {
        // Never built into the shape, so only the list changes.
        parts.erase(found);
    }
    compoundDirty = true;
}

void BodyRecord::RemoveTrigger(ColliderRecord& trigger) {
    triggers.erase(std::remove(triggers.begin(), triggers.end(), &trigger), triggers.end());
}

// The steps depend on each other: part poses are measured in the object frame, the centre of mass
// comes from them, and placing the body needs that centre.
void BodyRecord::RebuildShape() {
    const Transform& transform = component.transform();
    const btTransform objectPose = MakePose(transform.position(), transform.rotation());
    ClearCompound();
    MeasureParts(objectPose.inverse());
    // Defaults that stand when there are no parts, as BuildCompound then returns at once.
    centerOfMass.setIdentity();
    inertiaPerMass.setValue(kDefaultInertiaPerMass, kDefaultInertiaPerMass, kDefaultInertiaPerMass);
    direct = parts.size() == 1;
    if (direct) {
        // A primitive's inertia is diagonal in its own frame, so that frame is the body's.
        centerOfMass = parts.front()->partPose;
        parts.front()->bulletShape->calculateLocalInertia(1.0f, inertiaPerMass);
        body->setCollisionShape(parts.front()->bulletShape.get());
    } else {
        BuildCompound();
        body->setCollisionShape(compound.get());
    }
    builtScale = transform.lossyScale();
    compoundDirty = false;
    // A shifted centre of mass moves the body frame though the object stayed put, so no velocity
    // may come of it.
    PlaceObject(objectPose, true);
}

void BodyRecord::ClearCompound() {
    while (compound->getNumChildShapes() > 0) {
        // Taking the last child leaves nothing for Bullet to move into a gap.
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
}

void BodyRecord::MeasureParts(const btTransform& toObject) {
    // Zero stands for no part measured yet; half sizes 0.5 and 0.2 end as 0.2.
    sweepThreshold = 0.0f;
    for (ColliderRecord* part : parts) {
        part->partPose = toObject * part->PoseFromTransform();
        const float thinnest = ThinnestHalfSize(part->shape);
        sweepThreshold = sweepThreshold == 0.0f ? thinnest : std::min(sweepThreshold, thinnest);
    }
}

// Children go in with object-frame poses, from which Bullet finds the principal axes, and are then
// moved into the resulting body frame.
void BodyRecord::BuildCompound() {
    if (parts.empty()) {
        return;
    }
    // Mass spread by volume; the centre of mass and principal axes make the body frame.
    std::vector<btScalar>& shares = volumeShares_;
    shares.clear();
    float totalVolume = 0.0f;
    for (ColliderRecord* part : parts) {
        compound->addChildShape(part->partPose, part->bulletShape.get());
        shares.push_back(ShapeVolume(part->shape));
        totalVolume += shares.back();
    }
    for (btScalar& share : shares) {
        // Shares add up to 1, which makes the inertia per kilogram: volumes 3 and 1 give 0.75 and
        // 0.25. Without any volume the parts share equally, and the floor below keeps each mass
        // above zero.
        share = totalVolume > 0.0f ? share / totalVolume : 1.0f / static_cast<float>(shares.size());
        share = std::max(share, btScalar(1e-6));
    }
    compound->calculatePrincipalAxisTransform(shares.data(), centerOfMass, inertiaPerMass);
    const btTransform toBody = centerOfMass.inverse();
    const int count = compound->getNumChildShapes();
    for (int i = 0; i < count; ++i) {
        // Only the last child asks for the bounds to be recomputed, once all are in place.
        compound->updateChildTransform(i, toBody * parts[static_cast<std::size_t>(i)]->partPose,
                                       i == count - 1);
    }
}

void BodyRecord::ApplySettings(const btVector3& worldGravity) {
    // A stowed body is marked static while it waits.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body->setCollisionFlags(flags);
    ApplyMass();
    ApplyDamping();
    ApplyAxisLocks();
    // A zero threshold turns Bullet's sweep off. Otherwise the swept ball is a little smaller than
    // the thinnest part: half size 0.5 gives radius 0.4.
    const bool continuous = !kinematic() && solid() && sweepThreshold > 0.0f;
    body->setCcdMotionThreshold(continuous ? sweepThreshold : 0.0f);
    body->setCcdSweptSphereRadius(continuous ? 0.8f * sweepThreshold : 0.0f);
    ApplyGravity(worldGravity);
    // Forced, because the plain setter does not leave the disabled states that a stowed or
    // kinematic body is in.
    if (inert()) {
        body->forceActivationState(ISLAND_SLEEPING);
    } else if (kinematic()) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
    }
}

void BodyRecord::ApplyMass() {
    if (kinematic()) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body->setMassProps(component.mass(), inertiaPerMass * component.mass());
    }
    // setMassProps changes the local inertia only; this brings the world-space tensor up to date.
    body->updateInertiaTensor();
}

void BodyRecord::ApplyDamping() {
    body->setDamping(DampingFromDrag(component.drag()), DampingFromDrag(component.angularDrag()));
}

void BodyRecord::ApplyAxisLocks() {
    const RigidbodyConstraints locks = component.constraints();
    auto factor = [locks](RigidbodyConstraints flag) {
        // A factor of 0 cancels motion along or about that world axis.
        return HasFlag(locks, flag) ? btScalar(0) : btScalar(1);
    };
    body->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                    factor(RigidbodyConstraints::FreezePositionY),
                                    factor(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                     factor(RigidbodyConstraints::FreezeRotationY),
                                     factor(RigidbodyConstraints::FreezeRotationZ)));
}

void BodyRecord::ApplyGravity(const btVector3& worldGravity) {
    if (component.useGravity()) {
        // The flag decides whether Bullet's world may put its own gravity on the body when it is
        // added, so it changes together with the value.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(worldGravity);
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

void BodyRecord::PlaceObject(const btTransform& objectPose, bool teleport) {
    const btTransform pose = BodyPoseFor(objectPose);
    body->setWorldTransform(pose);
    if (teleport) {
        // Bullet derives a kinematic body's velocity from the gap between these two transforms;
        // making them equal leaves none.
        body->setInterpolationWorldTransform(pose);
    }
    lastWritten = pose;
}

}  // namespace engine::physics_detail
