/*
 * Gathers the hits Bullet reports during a convex sweep, with their normals in world space. They
 * arrive in no useful order, so SortAlongPath has to run after the sweep and before anyone reads
 * them as a path.
 */
#include "engine/physics/SweepCollector.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine::physics_detail {

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorldSpace) {
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) {
        // A normal is a direction, so only the rotation applies, not the object's position.
        normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    }
    SweepHit hit;
    hit.object = result.m_hitCollisionObject;
    hit.childIndex =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    hit.fraction = result.m_hitFraction;
    hit.point = ToEngine(result.m_hitPointLocal);
    hit.normal = ToEngine(normal);
    hits.push_back(hit);
    // m_closestHitFraction stays at 1, so Bullet keeps reporting hits farther along.
    return btScalar(1);
}

void SweepCollector::SortAlongPath() {
    // Hits with equal fractions may end up in either order, as std::sort is not stable.
    std::sort(hits.begin(), hits.end(),
              [](const SweepHit& a, const SweepHit& b) { return a.fraction < b.fraction; });
}

}  // namespace engine::physics_detail
