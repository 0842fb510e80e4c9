/*
 * Finds what triggers and fast bodies passed through during a step and records it as touches. Run
 * handles the triggers first and the solid bodies after them. Both paths end in Sweep, which gets
 * candidates from the broadphase, casts the shape at those that pass the filters and adds the hits
 * in path order. The hit collector is shared through the world state and cleared by each sweep, so
 * sweeps must not nest.
 */
#include "engine/physics/MoverSweeps.h"

#include <LinearMath/btAabbUtil2.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

// Compared with a squared length, so it stands for a move of 1e-6 units. A change of rotation
// counts as a move whatever the distance.
constexpr btScalar kStillDistanceSquared = btScalar(1e-12);

bool Moved(const btTransform& from, const btTransform& to) {
    return (to.getOrigin() - from.getOrigin()).length2() > kStillDistanceSquared ||
           !(to.getBasis() == from.getBasis());
}

}  // namespace

void MoverSweeps::Run() {
    for (const auto& record : state_.colliders) {
        if (record->role == ColliderRole::Trigger) {
            MoveTrigger(*record);
        }
    }
    for (const auto& body : state_.bodies) {
        if (body->inWorld && body->solid() && !body->teleported) {
            SweepBody(*body);
        }
    }
}

void MoverSweeps::MoveTrigger(ColliderRecord& trigger) {
    const Transform& transform = trigger.collider.transform();
    const std::uint64_t version = transform.poseVersion();
    if (version == trigger.sweepVersion) {
        return;
    }
    trigger.sweepVersion = version;
    trigger.poseVersion = version;
    // The shape is only marked for rebuilding here, so the sweep below still uses the old one.
    if (transform.lossyScale() != trigger.builtScale) {
        trigger.shapeDirty = true;
        state_.structureDirty = true;
    }
    const btTransform to = trigger.PoseFromTransform();
    // A teleported trigger skips the sweep but still gets its new pose and sweepFrom below, so its
    // next sweep starts from where it landed.
    const bool teleported = trigger.body != nullptr && trigger.body->teleported;
    if (!teleported && Moved(trigger.sweepFrom, to)) {
        Sweep(trigger, *trigger.object, trigger.sweepFrom, to);
    }
    trigger.object->setWorldTransform(to);
    // Later sweeps in the same run test against this box, so it has to follow the trigger at once.
    state_.bullet.updateSingleAabb(trigger.object.get());
    trigger.sweepFrom = to;
}

void MoverSweeps::SweepBody(BodyRecord& body) {
    const btTransform& from = body.preStepPose;
    const btTransform& to = body.body->getWorldTransform();
    // Only the distance travelled counts here: a body that spins in place is not swept.
    if ((to.getOrigin() - from.getOrigin()).length() <= body.sweepThreshold) {
        return;
    }
    const int built = body.builtPartCount();
    for (int i = 0; i < built; ++i) {
        const btTransform child = body.BuiltPartPose(i);
        Sweep(*body.parts[static_cast<std::size_t>(i)], *body.body, from * child, to * child);
    }
}

void MoverSweeps::Sweep(ColliderRecord& mover, const btCollisionObject& moverObject,
                        const btTransform& from, const btTransform& to) {
    const btBroadphaseProxy* moverProxy = moverObject.getBroadphaseHandle();
    if (moverProxy == nullptr) {
        return;
    }
    btVector3 min;
    btVector3 max;
    btVector3 toMin;
    btVector3 toMax;
    mover.bulletShape->getAabb(from, min, max);
    mover.bulletShape->getAabb(to, toMin, toMax);
    // The union of both boxes covers the straight path between them: 0..1 and 5..6 along x become
    // 0..6.
    min.setMin(toMin);
    max.setMax(toMax);
    SweepCollector& collector = state_.sweepCollector;
    collector.hits.clear();
    const PairSide moverSide = SideOf(moverObject);
    for (btCollisionObject* candidate : state_.broadphaseQuery.Overlapping(min, max)) {
        const btBroadphaseProxy* proxy = candidate->getBroadphaseHandle();
        // The broadphase found it by its leaf's padded box; its own box is the tighter test.
        if (candidate == &moverObject || proxy == nullptr ||
            !TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax) ||
            !LayersPair(*moverProxy, *proxy) || !KindsPair(moverSide, SideOf(*candidate)) ||
            !moverObject.checkCollideWith(candidate)) {
            continue;
        }
        btCollisionWorld::objectQuerySingle(mover.bulletShape.get(), from, to, candidate,
                                            candidate->getCollisionShape(),
                                            candidate->getWorldTransform(), collector, 0);
    }
    // Hits arrive in the order of the candidates, which says nothing about the order along the
    // path.
    collector.SortAlongPath();
    for (const SweepHit& hit : collector.hits) {
        ColliderRecord* target = RecordOf(*hit.object, hit.childIndex);
        if (target != nullptr && target != &mover) {
            state_.contacts.AddTouch(mover, *target, hit.point, hit.normal);
        }
    }
}

}  // namespace engine::physics_detail
