#pragma once
// A body simulated by the physics world: it moves its object and the colliders attached to it.
//
// Dynamic bodies are moved by gravity, forces and contacts and write their pose back to their
// object after every step (also under a parent: the world pose is turned into a local one,
// parents first). Game code may still move the object's transform: a dynamic body is then
// teleported there before the next step, keeping its velocity. A kinematic body follows its
// transform (or MovePosition / MoveRotation) every step and pushes dynamic bodies out of its
// way; forces do not move it.
//
// The centre of mass is the volume-weighted centre of the attached solid colliders, the inertia
// that of those shapes at that mass; a body without solid colliders turns about its object's
// origin with the inertia of a ball of 0.5 m radius.
//
// Settings survive leaving the world (object switched off) and apply again on return; the
// motion (velocity, sleep) starts afresh. The world keeps the body's Bullet objects meanwhile, so
// pooled objects come back without allocating; destroying the body frees them. Calls on a body that
// is not in a world change only the settings (forces are dropped, moves go straight to the
// transform).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
class BodyRecord;
class ComponentLink;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// World axes along which (position) or about which (rotation) the body may not move.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values below 1e-6 are raised to it.
    void SetMass(float mass);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // May be switched at any time; the velocity starts from zero either way.
    void SetKinematic(bool kinematic);
    // False: the body's colliders (triggers too) neither collide nor raise contacts.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // The two bodies' colliders (triggers too) neither collide nor raise contacts with each
    // other, until told otherwise; it holds through switching either off and on again, and
    // ends when either is destroyed. Both bodies keep the other's name.
    void IgnoreCollisionWith(Rigidbody& other, bool ignore = true);
    bool IgnoresCollisionWith(const Rigidbody& other) const;
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Velocity decays as exp(-drag * t); drag 0 keeps it.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Pose of the body's object as the physics world has it.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    // Applied in the next physics step: a kinematic body moves there (pushing what is in the
    // way), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from an explosion, through its centre of mass (no torque). The size
    // falls off linearly from `force` at `position` to 0 at `radius`, measured from `position`
    // to the centre of mass; farther bodies are not pushed (radius <= 0: no fall-off, any
    // distance). The push points away from `position` lowered by `upwardsModifier`, so a
    // positive modifier lifts; a body at the lowered point itself goes straight up (+y).
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::ComponentLink;

    physics_detail::BodyRecord* ReadyRecord() const;
    void ApplyLinear(const Vector3& amount, ForceMode mode);
    void NoteIgnored(Rigidbody& other, bool ignore);
    void RefreshPairs();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    PhysicsWorld* world_ = nullptr;                 // while in a world, or parked in one
    physics_detail::BodyRecord* record_ = nullptr;  // while in the world
    physics_detail::BodyRecord* parked_ = nullptr;  // while switched off
    std::vector<Ref<Rigidbody>> ignored_;
};

}  // namespace engine
