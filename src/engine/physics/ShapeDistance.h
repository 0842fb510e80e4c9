#pragma once
// Exact distance from a point to a collider's primitive, for overlap queries that must not
// stop at bounding boxes. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// 0 inside the shape. `pose` places the primitive's own origin (see ShapePose).
float DistanceToShape(const ColliderShape& shape, const btTransform& pose, const btVector3& point);

}  // namespace engine::physics_detail
