/*
 * Lets a pair into the narrow phase if at least one object counts as awake and neither refuses the
 * other.
 */
#include "engine/physics/TriggerDispatcher.h"

namespace engine::physics_detail {
namespace {

bool CountsAsAwake(const btCollisionObject& object) {
    // An object without contact response counts as awake even while it sleeps.
    return object.isActive() || !object.hasContactResponse();
}

}  // namespace

bool TriggerDispatcher::needsCollision(const btCollisionObject* body0,
                                       const btCollisionObject* body1) {
    if (!CountsAsAwake(*body0) && !CountsAsAwake(*body1)) {
        return false;
    }
    return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
}

}  // namespace engine::physics_detail
