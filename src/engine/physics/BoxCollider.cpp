/*
 * Holds a box's local centre and size, reports each change through ShapeChanged, and scales both
 * on demand in Describe.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::Describe(const Vector3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_ * lossyScale;
    // Extents drop the sign that the centre keeps: size 2 at scale -3 gives 3.
    shape.halfExtents = 0.5f * size_ * glm::abs(lossyScale);
    return shape;
}

}  // namespace engine
