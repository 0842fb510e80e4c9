#pragma once
// What OnCollisionEnter hands to a component: the other collider, its object and body, and
// where and how hard the two met. Valid only during the call.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collision(Collider& other, const Vector3& contactPoint, const Vector3& normal,
              const Vector3& relativeVelocity);

    Collider& collider() const { return *other_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    // The other collider's body; null when it is static.
    Rigidbody* rigidbody() const;
    const Vector3& contactPoint() const { return point_; }
    // Unit normal at the contact, pointing from the other collider towards the receiver.
    const Vector3& normal() const { return normal_; }
    // The other body's velocity minus the receiver's, taken before the step in which they met
    // (a body falling onto still ground sees it point up).
    const Vector3& relativeVelocity() const { return relativeVelocity_; }

private:
    Collider* other_;
    Vector3 point_;
    Vector3 normal_;
    Vector3 relativeVelocity_;
};

}  // namespace engine
