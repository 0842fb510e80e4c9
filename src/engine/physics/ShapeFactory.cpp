/*
 * Turns a collider description into a Bullet convex shape and works out its volume, thinnest half
 * size and world pose. The shape is built around the origin, so it is only in the right place
 * together with ShapePose. Sizes are raised to a minimum for the Bullet shapes alone; the volume
 * and the thinnest size use the described ones and can be 0.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/BulletMath.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps a box's margin inside its faces; on thin boxes the default margin would eat
// the whole box, so it shrinks with the box.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinimumSize = 1e-4f;

std::unique_ptr<btConvexShape> BuildBox(const ColliderShape& shape) {
    const btVector3 half = ToBullet(glm::max(shape.halfExtents, Vector3(kMinimumSize)));
    auto box = std::make_unique<btBoxShape>(half);
    // The thinnest half extent decides: 0.5 would allow 0.125 and is capped at 0.04, while 0.08
    // gives 0.02.
    box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
    return box;
}

std::unique_ptr<btConvexShape> BuildCapsule(const ColliderShape& shape) {
    const float radius = std::max(shape.radius, kMinimumSize);
    // Bullet's capsule height is the distance between the centres of the caps, so the radius is
    // not added here.
    const float height = 2.0f * shape.halfSegment;
    switch (shape.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, height);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        default:
            return std::make_unique<btCapsuleShape>(radius, height);
    }
}

}  // namespace

std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return BuildBox(shape);
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinimumSize));
        case ColliderShape::Kind::Capsule:
            return BuildCapsule(shape);
    }
    return std::make_unique<btSphereShape>(kMinimumSize);
}

float ShapeVolume(const ColliderShape& shape) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float r = shape.radius;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * r * r * r;
        case ColliderShape::Kind::Capsule:
            // A cylinder plus two half balls: radius 1 and half segment 1 give 2 pi + 4/3 pi,
            // about 10.47.
            return kPi * r * r * (2.0f * shape.halfSegment) + 4.0f / 3.0f * kPi * r * r * r;
    }
    return 0.0f;
}

float ThinnestHalfSize(const ColliderShape& shape) {
    if (shape.kind == ColliderShape::Kind::Box) {
        return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
    }
    // A capsule is never thinner than its radius, however short its segment, so spheres and
    // capsules share this answer.
    return shape.radius;
}

btTransform ShapePose(const ColliderShape& shape, const btTransform& objectPose) {
    // The object's rotation turns the centre offset, but nothing here scales it: Describe has
    // already done that.
    return objectPose * btTransform(btQuaternion::getIdentity(), ToBullet(shape.center));
}

}  // namespace engine::physics_detail
