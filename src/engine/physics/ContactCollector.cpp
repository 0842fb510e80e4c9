/*
 * Walks the dispatcher's contact manifolds, resolves each point to two collider records and passes
 * the pairs that are close enough to the contact tracker.
 */
#include "engine/physics/ContactCollector.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

constexpr btScalar kTriggerOverlap = btScalar(0);
// Bullet's contact distance is negative when shapes penetrate, so solids still count at a gap of
// 0.01 while triggers must at least touch.
constexpr btScalar kSolidSlop = btScalar(0.01);

}  // namespace

void ContactCollector::Run() {
    const int manifolds = state_.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = state_.dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& first = *manifold->getBody0();
        const btCollisionObject& second = *manifold->getBody1();
        const ColliderRecord* lastFirst = nullptr;
        const ColliderRecord* lastSecond = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* a = RecordOf(first, point.m_index0);
            ColliderRecord* b = RecordOf(second, point.m_index1);
            // Skips only a repeat of the pair last reported. Points ordered A, B, A report A
            // twice, and the tracker's Commit removes the duplicate. A point rejected for distance
            // does not block a later, closer one.
            if (a == nullptr || b == nullptr || (a == lastFirst && b == lastSecond)) {
                continue;
            }
            const bool trigger = a->isTrigger() || b->isTrigger();
            if (point.getDistance() > (trigger ? kTriggerOverlap : kSolidSlop)) {
                continue;
            }
            const btVector3 middle =
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            state_.contacts.AddTouch(*a, *b, ToEngine(middle), ToEngine(point.m_normalWorldOnB));
            lastFirst = a;
            lastSecond = b;
        }
    }
}

}  // namespace engine::physics_detail
