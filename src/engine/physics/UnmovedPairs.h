#pragma once
// Bullet's narrow phase for the pairs it tracks, but for pairs of two collision objects without
// a body (static colliders and triggers) where neither has moved or changed its shape since the
// pair was last looked at: their contacts would come out the same, so the manifold of that look
// stands. A trigger that lies on static walls and the ground for a long time costs nothing
// then. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

void NearCallbackSkippingUnmovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info);

}  // namespace engine::physics_detail
