/*
 * Collects the objects whose boxes in Bullet's broadphase trees overlap a given box, reusing one
 * stack and one list, so a query must not start while another's result is in use.
 */
#include "engine/physics/BroadphaseQuery.h"

namespace engine::physics_detail {

void BroadphaseQuery::Collector::Process(const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
    if (proxy->m_collisionFilterGroup == 0) {
        return;  // stowed: out of the world (every layer has a group bit)
    }
    found->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
}

const std::vector<btCollisionObject*>& BroadphaseQuery::Overlapping(const btVector3& min,
                                                                    const btVector3& max) {
    found_.clear();
    Collector collector;
    collector.found = &found_;
    const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    // Bullet keeps moving and resting proxies in separate trees, so both are walked.
    for (btDbvt& tree : broadphase_.m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, collector);
    }
    return found_;
}

}  // namespace engine::physics_detail
