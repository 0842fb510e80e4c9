/*
 * Keeps a body's settings in its own fields and passes them on to the Bullet body in its
 * BodyRecord. Setters store the value first and touch Bullet only when there is a record to take
 * it, so the fields stay the source for a body that is switched off. Calls that change the motion
 * get their record from ReadyRecord and do nothing when it gives null; apart from WakeUp they also
 * leave kinematic bodies alone. Those that push or set a velocity then wake the body, because
 * Bullet does not move a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/WorldState.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ComponentLink;
using physics_detail::ToBullet;
using physics_detail::ToEngine;

namespace {

// Bullet takes mass 0 to mean a body that cannot move, so a dynamic body's mass has to stay above
// it.
constexpr float kLightest = 1e-6f;
const btVector3 kZero(0, 0, 0);
constexpr std::size_t kIgnoredRoom = 8;

}  // namespace

// world_ is also set while the body is parked, so a switched-off body gives up its record here
// too.
Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        ComponentLink::State(*world_).ReleaseBody(*this);
    }
}

// Without a world for the host the body stays unregistered, and nothing here tries again until the
// next OnEnable.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::ForHost(gameObject().host())) {
        ComponentLink::State(*world).AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (record_ != nullptr) {
        ComponentLink::State(*world_).ParkBody(*this);
    }
}

// The record for calls that need the body in the world now, or null. EnsureStructure may change
// what is in the world, so record_ is tested again after it instead of relying on the first check.
BodyRecord* Rigidbody::ReadyRecord() const {
    if (record_ == nullptr) {
        return nullptr;
    }
    ComponentLink::State(*world_).EnsureStructure();
    return record_ != nullptr && record_->inWorld ? record_ : nullptr;
}

// ---- settings ------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kLightest);
    if (record_ != nullptr && record_->inWorld) {
        record_->ApplyMass();
        // Weight is mass times acceleration, so gravity follows the mass: at 9.81 m/s², going from
        // 1 to 4 kg raises the weight from 9.81 to 39.24 N.
        record_->ApplyGravity(ComponentLink::State(*world_).gravity);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (record_ != nullptr && record_->inWorld) {
        record_->ApplyGravity(ComponentLink::State(*world_).gravity);
        // A body asleep in mid-air would otherwise stay there after gravity is switched on.
        record_->body->activate(true);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same kind again must not reach the code below, which would stop a moving body.
    if (isKinematic_ == kinematic) {
        return;
    }
    // Stored before ReadyRecord, so that a body put into the world by that call already has the
    // new kind.
    isKinematic_ = kinematic;
    BodyRecord* record = ReadyRecord();
    if (record == nullptr) {
        return;
    }
    // Bullet needs the body out of the world while its kind and mass change.
    physics_detail::WorldState& state = ComponentLink::State(*world_);
    state.ExtractBody(*record);
    record->body->setLinearVelocity(kZero);
    record->body->setAngularVelocity(kZero);
    record->body->clearForces();
    // Bullet works out a kinematic body's velocity from the gap between this transform and the
    // current one. Making them equal keeps an old gap from turning into a sudden push on the first
    // step.
    record->body->setInterpolationWorldTransform(record->body->getWorldTransform());
    state.InsertBody(*record);
    record->body->activate(true);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    detectCollisions_ = detect;
    if (record_ != nullptr && record_->inWorld) {
        ComponentLink::State(*world_).RefreshFilter(*record_);
    }
}

// Both lists are changed before either body's pairs are refreshed, so neither refresh sees a
// half-made agreement. An unchanged setting returns early and costs no refresh.
void Rigidbody::IgnoreCollisionWith(Rigidbody& other, bool ignore) {
    if (&other == this || IgnoresCollisionWith(other) == ignore) {
        return;
    }
    NoteIgnored(other, ignore);
    other.NoteIgnored(*this, ignore);
    RefreshPairs();
    other.RefreshPairs();
}

// Reads this body's list alone, which is enough because IgnoreCollisionWith writes both sides. The
// entry of a destroyed body gives null and so matches nothing.
bool Rigidbody::IgnoresCollisionWith(const Rigidbody& other) const {
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&other](const Ref<Rigidbody>& body) { return body.Get() == &other; });
}

// Dropping the other body's entry before adding it keeps the list free of duplicates, and
// destroyed bodies go in the same pass: [destroyed, B] becomes [B, C] when C is added.
void Rigidbody::NoteIgnored(Rigidbody& other, bool ignore) {
    std::erase_if(ignored_, [&other](const Ref<Rigidbody>& body) {
        return body.Get() == nullptr || body.Get() == &other;
    });
    if (ignore) {
        ignored_.reserve(kIgnoredRoom);  // once, for the few a body usually has
        ignored_.emplace_back(&other);
    }
}

// Pairs the bodies now refuse go at once, and pairs they now allow come.
void Rigidbody::RefreshPairs() {
    if (record_ != nullptr && record_->inWorld) {
        ComponentLink::State(*world_).RefreshFilter(*record_);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_ != nullptr && record_->inWorld) {
        record_->ApplyAxisLocks();
        btRigidBody& body = *record_->body;
        // Bullet's factors scale new pushes, not the velocity a body already has, so motion along
        // a newly locked axis is removed here. With X locked the factor is (0, 1, 1), and (3, 2,
        // 0) becomes (0, 2, 0). The locks must be applied first, since the factors are read back
        // from the body.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag would speed the body up, so it counts as 0.
    drag_ = std::max(drag, 0.0f);
    if (record_ != nullptr) {
        record_->ApplyDamping();
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (record_ != nullptr) {
        record_->ApplyDamping();
    }
}

// ---- motion --------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // Reads the record as it stands, without ReadyRecord, so asking for the velocity never
    // triggers structure work; a body outside the world reports zero.
    return record_ != nullptr && record_->inWorld ? ToEngine(record_->body->getLinearVelocity())
                                                  : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    // The factor is 0 on locked axes, so a velocity set by hand cannot get round the constraints.
    record->body->setLinearVelocity(ToBullet(velocity) * record->body->getLinearFactor());
    record->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ != nullptr && record_->inWorld ? ToEngine(record_->body->getAngularVelocity())
                                                  : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    record->body->setAngularVelocity(ToBullet(velocity) * record->body->getAngularFactor());
    record->body->activate(true);
}

// Bullet holds the pose of the centre of mass; ObjectPose turns it back into that of the object.
Vector3 Rigidbody::position() const {
    return record_ != nullptr && record_->inWorld ? ToEngine(record_->ObjectPose().getOrigin())
                                                  : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return record_ != nullptr && record_->inWorld
               ? glm::normalize(ToEngine(record_->ObjectPose().getRotation()))
               : transform().rotation();
}

// Goes through ReadyRecord, unlike position(), because the centre depends on the attached
// colliders and their changes may still be pending.
Vector3 Rigidbody::worldCenterOfMass() const {
    BodyRecord* record = ReadyRecord();
    return record != nullptr ? ToEngine(record->body->getCenterOfMassPosition())
                             : transform().position();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (record_ == nullptr) {
        transform().SetPosition(position);
        return;
    }
    // Only noted here, so a second call before the step replaces the first, and position() does
    // not show the target yet.
    record_->movePosition = ToBullet(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (record_ == nullptr) {
        transform().SetRotation(rotation);
        return;
    }
    record_->moveRotation = ToBullet(glm::normalize(rotation));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ApplyLinear(force, mode);
}

// Bullet divides forces and impulses by the mass, so the two modes that ignore mass multiply by it
// first: at 2 kg an acceleration of 3 m/s² is applied as 6 N and comes out as 3 again.
void Rigidbody::ApplyLinear(const Vector3& amount, ForceMode mode) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *record->body;
    const btVector3 value = ToBullet(amount);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(value * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(value * mass_);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *record->body;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration: {
            // Resistance to turning depends on the axis and the shape, so multiplying by the mass
            // would not cancel it. The change goes straight into the angular velocity instead, for
            // one whole step: 10 rad/s² over 0.02 s adds 0.2 rad/s at once.
            const float step = world_->host().time().fixedDeltaTime;
            body.setAngularVelocity(body.getAngularVelocity() +
                                    value * step * body.getAngularFactor());
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& body = *record->body;
    // Bullet wants the point relative to the centre of mass, along world axes. A push whose line
    // misses the centre also turns the body.
    const btVector3 offset = ToBullet(position) - body.getCenterOfMassPosition();
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(value, offset);
            break;
        // The mass cancels for the straight motion only; the spin still depends on the body's
        // inertia.
        case ForceMode::Acceleration:
            body.applyForce(value * mass_, offset);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(value, offset);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(value * mass_, offset);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    // The true position decides range and strength, the lowered one only the direction. With force
    // 100, radius 10, modifier 3 and the centre 4 m along +x, the fall-off is 1 - 4/10 = 0.6, the
    // direction (4, 3, 0) / 5 = (0.8, 0.6, 0) and the push (48, 36, 0).
    const Vector3 centre = ToEngine(record->body->getCenterOfMassPosition());
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 lowered = position;
    lowered.y -= upwardsModifier;
    const Vector3 away = centre - lowered;
    const float length = glm::length(away);
    // At almost zero length the division would give a meaningless direction or NaN, so straight up
    // is used.
    const Vector3 direction = length > 1e-6f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
    ApplyLinear(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    BodyRecord* record = ReadyRecord();
    if (record == nullptr || isKinematic_) {
        return;
    }
    // The velocities are cleared so that the body wakes at rest instead of resuming its old
    // motion.
    record->body->setLinearVelocity(kZero);
    record->body->setAngularVelocity(kZero);
    record->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyRecord* record = ReadyRecord()) {
        record->body->activate(true);
    }
}

// Kinematic bodies never count as sleeping, whatever state Bullet has them in.
bool Rigidbody::IsSleeping() const {
    return record_ != nullptr && record_->inWorld && !isKinematic_ && !record_->body->isActive();
}

}  // namespace engine
