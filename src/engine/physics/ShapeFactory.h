#pragma once
// Bullet shapes from collider descriptions, and the measures the world needs of them.
// Internal to the physics folder.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// The primitive centred on its own origin (the description's centre goes into the pose).
std::unique_ptr<btConvexShape> BuildShape(const ColliderShape& shape);

float ShapeVolume(const ColliderShape& shape);
// Half the thinnest dimension: a body moving farther than this in one step may skip contacts.
float ThinnestHalfSize(const ColliderShape& shape);

// Where the primitive sits for an object at `objectPose` (no scale; it is in the description).
btTransform ShapePose(const ColliderShape& shape, const btTransform& objectPose);

}  // namespace engine::physics_detail
