/*
 * Keeps a sphere's centre and radius, calls ShapeChanged after each change and describes the
 * sphere with the scale applied.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::Describe(const Vector3& lossyScale) const {
    const Vector3 scale = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // The signed scale mirrors the centre, the absolute one sizes the radius: scale (-2, 1, 1)
    // turns centre x 1 into -2 and radius 0.5 into 1.
    shape.center = center_ * lossyScale;
    shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace engine
