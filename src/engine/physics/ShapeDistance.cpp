/*
 * Measures how far a world point lies from a box, sphere or capsule. DistanceToShape moves the
 * point into the primitive's own frame, and the formula for its kind returns the gap to the
 * surface, with 0 for a point inside.
 */
#include "engine/physics/ShapeDistance.h"

#include <algorithm>

namespace engine::physics_detail {
namespace {

float DistanceToBox(const btVector3& half, const btVector3& local) {
    // Only the part beyond a face counts on each axis: with half extents (1, 1, 1) the point (4,
    // 5, 0) leaves (3, 4, 0), a distance of 5.
    btVector3 outside(std::max(btFabs(local.x()) - half.x(), btScalar(0)),
                      std::max(btFabs(local.y()) - half.y(), btScalar(0)),
                      std::max(btFabs(local.z()) - half.z(), btScalar(0)));
    return outside.length();
}

float DistanceToCapsule(const ColliderShape& shape, const btVector3& local) {
    const int axis = std::clamp(shape.axis, 0, 2);
    btVector3 onSegment(0, 0, 0);
    // The point of the core segment nearest to `local`; the other two coordinates stay 0 because
    // the segment runs through the origin.
    onSegment[axis] = std::clamp(local[axis], -shape.halfSegment, shape.halfSegment);
    return std::max((local - onSegment).length() - shape.radius, btScalar(0));
}

}  // namespace

float DistanceToShape(const ColliderShape& shape, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return DistanceToBox(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z), local);
        case ColliderShape::Kind::Sphere:
            return std::max(local.length() - shape.radius, btScalar(0));
        case ColliderShape::Kind::Capsule:
            return DistanceToCapsule(shape, local);
    }
    return 0.0f;
}

}  // namespace engine::physics_detail
