/*
 * Holds a capsule's local measures, reports accepted changes through ShapeChanged, and turns them
 * into a scaled radius and segment in Describe.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Other values are ignored, since Describe uses the axis as an index.
    if (axis >= 0 && axis <= 2) {
        direction_ = axis;
        ShapeChanged();
    }
}

ColliderShape CapsuleCollider::Describe(const Vector3& lossyScale) const {
    const Vector3 scale = glm::abs(lossyScale);
    const float alongAxis = scale[direction_];
    // The cross-section stays round, so the larger of the two scales wins.
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_ * lossyScale;
    shape.axis = direction_;
    shape.radius = radius_ * across;
    // Height includes both caps: height 2 and radius 0.5 leave 0.5; a height under the diameter
    // leaves a ball.
    shape.halfSegment = std::max(0.5f * height_ * alongAxis - shape.radius, 0.0f);
    return shape;
}

}  // namespace engine
