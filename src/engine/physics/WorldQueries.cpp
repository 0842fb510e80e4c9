/*
 * Answers sphere overlaps and nearest-hit raycasts. Both call PrepareQuery before reading any
 * Bullet state, collect candidates by bounding box from broadphaseQuery, then test each one
 * exactly: overlaps with DistanceToShape, rays with Bullet's own ray test reporting to
 * NearestRayHit. Hits on a body are traced to the part that was met, so callers get colliders and
 * not compounds.
 */
#include "engine/physics/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeDistance.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

// Keeps the end of the ray finite: an infinite distance would put infinities or NaN into the end
// point. Longer finite distances are cut to this too.
constexpr float kLongestRay = 1e5f;

bool OnLayers(const ColliderRecord& record, LayerMask mask) {
    return (Layers::MaskOf(record.gameObject().layer()) & mask) != 0;
}

void AddOnce(std::vector<Collider*>& out, Collider& collider) {
    if (std::find(out.begin(), out.end(), &collider) == out.end()) {
        out.push_back(&collider);
    }
}

// Nearest hit whose collider passes the layer mask (and the trigger choice).
class NearestRayHit final : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRayHit(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    ColliderRecord* record = nullptr;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* found = RecordOf(*result.m_collisionObject, child);
        if (found == nullptr || !OnLayers(*found, mask_) || (found->isTrigger() && !hitTriggers_)) {
            // Returning the fraction unchanged ignores the hit without shortening the ray, so a
            // collider behind a filtered one can still be found.
            return m_closestHitFraction;
        }
        // The base call below shortens the ray to this hit, so a later accepted hit is nearer and
        // rightly replaces the record.
        record = found;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    LayerMask mask_;
    bool hitTriggers_;
};

}  // namespace

int WorldQueries::OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out,
                                LayerMask mask) {
    out.clear();
    state_.PrepareQuery();
    const btVector3 point = ToBullet(centre);
    const btVector3 reach(radius, radius, radius);
    const auto consider = [&](ColliderRecord& record, const btTransform& pose) {
        // A shape that just touches the sphere counts. Triggers are not filtered out here, unlike
        // in Raycast.
        if (OnLayers(record, mask) && DistanceToShape(record.shape, pose, point) <= radius) {
            AddOnce(out, record.collider);
        }
    };
    // The box reaches beyond the sphere at its corners: with radius 1, a point at offset (0.9,
    // 0.9, 0.9) is in the box but about 1.56 away, so `consider` drops it.
    for (btCollisionObject* object :
         state_.broadphaseQuery.Overlapping(point - reach, point + reach)) {
        if (object->getUserIndex() == kColliderObjectTag) {
            consider(*static_cast<ColliderRecord*>(object->getUserPointer()),
                     object->getWorldTransform());
        } else if (object->getUserIndex() == kBodyObjectTag) {
            const auto& body = *static_cast<const BodyRecord*>(object->getUserPointer());
            // Parts are read up to the built count and not to the end of `parts`, because
            // BuiltPartPose is asked for by built index.
            const int built = body.builtPartCount();
            for (int i = 0; i < built; ++i) {
                consider(*body.parts[static_cast<std::size_t>(i)],
                         object->getWorldTransform() * body.BuiltPartPose(i));
            }
        }
    }
    return static_cast<int>(out.size());
}

bool WorldQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, LayerMask mask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // `hit` stays untouched on failure.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    state_.PrepareQuery();
    const float reach =
        std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
    const btVector3 from = ToBullet(origin);
    // Dividing by the length makes `reach` a true distance, whatever the length of the caller's
    // direction.
    const btVector3 to = ToBullet(origin + direction / length * reach);
    btVector3 min = from;
    btVector3 max = from;
    // The ray may run towards smaller coordinates: from x 5 to x 2 the box must still span 2 to 5.
    min.setMin(to);
    max.setMax(to);
    NearestRayHit nearest(from, to, mask, hitTriggers);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    // One callback serves all candidates and keeps its closest fraction between them, so their
    // order does not affect which hit is nearest.
    for (btCollisionObject* object : state_.broadphaseQuery.Overlapping(min, max)) {
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), nearest);
    }
    if (nearest.record == nullptr || !nearest.hasHit()) {
        return false;
    }
    hit.collider = &nearest.record->collider;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = ToEngine(nearest.m_hitPointWorld);
    hit.normal = ToEngine(nearest.m_hitNormalWorld.normalized());
    // The fraction is measured along the shortened ray: 0.25 with a reach of 40 is a distance of
    // 10.
    hit.distance = nearest.m_closestHitFraction * reach;
    return true;
}

}  // namespace engine::physics_detail
