/*
 * Keeps the contact details as copies, but reaches the other side's object, transform and body
 * through the stored collider pointer at each call, so that collider must still be alive then.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Collision::Collision(Collider& other, const Vector3& contactPoint, const Vector3& normal,
                     const Vector3& relativeVelocity)
    : other_(&other), point_(contactPoint), normal_(normal), relativeVelocity_(relativeVelocity) {}

GameObject& Collision::gameObject() const {
    return other_->gameObject();
}

Transform& Collision::transform() const {
    return other_->transform();
}

Rigidbody* Collision::rigidbody() const {
    return other_->attachedRigidbody();
}

}  // namespace engine
