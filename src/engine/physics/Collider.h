#pragma once
// Base of the collision shapes on a scene object.
//
// Placement: a collider moves with the nearest Rigidbody on its own object or above it (that
// body's "attached" collider); without one it is static. Solid colliders of a body become
// children of the body's compound shape, their poses relative to the body's object taken as
// fixed offsets (moving a child collider's object relative to its body rebuilds the compound
// at the next step). Trigger colliders keep an object of their own that follows their
// transform after every step, so a trigger on a body sees where the body got to.
//
// The object's lossy scale scales the shape (see each shape for how). A collider whose object
// is switched off, or that is itself disabled (SetEnabled(false)), leaves the physics world and
// comes back with its settings when switched on again. Meanwhile the world keeps its Bullet
// objects, so pooled objects come back without allocating; destroying the collider frees them.
//
// Contacts are delivered to the components of the collider's object (and of its body's object,
// when that is another one): OnTriggerEnter/Stay/Exit for pairs in which either side is a
// trigger, OnCollisionEnter for two solid colliders of which at least one is on a dynamic body.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
class ColliderRecord;
class ComponentLink;
}  // namespace physics_detail

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& point) const;
};

// The primitive a collider stands for, with its object's lossy scale applied, in the axes of
// its object (unscaled).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};       // offset from the object's origin
    Vector3 halfExtents{0.5f};  // box
    float radius = 0.5f;        // sphere, capsule
    float halfSegment = 0.0f;   // capsule: half the length of its straight part
    int axis = 1;               // capsule: 0 = x, 1 = y, 2 = z

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, or null for a static collider (or one that is not in
    // a physics world).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as its transform places it now.
    Bounds bounds() const;

    // The shape for an object of the given lossy scale.
    virtual ColliderShape Describe(const Vector3& lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a change of size or placement.
    void ShapeChanged();

private:
    friend class physics_detail::ComponentLink;

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;                     // while in a world, or parked in one
    physics_detail::ColliderRecord* record_ = nullptr;  // while in the world
    physics_detail::ColliderRecord* parked_ = nullptr;  // while switched off
};

}  // namespace engine
