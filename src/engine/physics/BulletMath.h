/*
 * Converts vectors, quaternions and poses between glm and Bullet by copying components, without
 * normalizing or changing units.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    // glm's constructor takes w first, while Bullet's takes it last.
    return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform MakePose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Exact comparison without tolerance: it tells whether a pose was changed at all, not whether two
// are close.
inline bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace engine::physics_detail
