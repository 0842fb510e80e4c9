#pragma once
// Candidates for a query from Bullet's broadphase trees, without the allocations of Bullet's
// own tree walks (it keeps one stack and one result list). Internal to the physics folder.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class BroadphaseQuery {
public:
    explicit BroadphaseQuery(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    // Objects whose broadphase boxes overlap [min, max]. The list is reused by the next call.
    const std::vector<btCollisionObject*>& Overlapping(const btVector3& min, const btVector3& max);

private:
    struct Collector final : btDbvt::ICollide {
        std::vector<btCollisionObject*>* found = nullptr;
        void Process(const btDbvtNode* leaf) override;
    };

    btDbvtBroadphase& broadphase_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    std::vector<btCollisionObject*> found_;
};

}  // namespace engine::physics_detail
