#pragma once
// Bullet's collision dispatcher, except that a trigger counts as awake when it decides whether a
// pair goes through the narrow phase. Triggers rest in Bullet (asleep, like static colliders)
// so that its box pass before every step leaves them alone: the world moves them and refreshes
// their boxes itself when their objects move. A resting trigger's pairs with static colliders
// and sleeping bodies are looked at as before (UnmovedPairs skips the ones that cannot have
// changed). Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class TriggerDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace engine::physics_detail
