/*
 * Ages and extends the trail once per late update, expiring old points even when emission is off
 * so that the ribbon still runs out.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = gameObject().host()->time().time;
    DropExpired(now);
    if (emitting) {
        Sample(now);
    }
}

void TrailRenderer::DropExpired(double now) {
    while (!points_.empty() && now - points_.at(0).time > time) {
        points_.DropOldest();
    }
}

void TrailRenderer::Sample(double now) {
    const Vector3 position = transform().position();
    // Expiry runs first, so an object at rest whose points have all gone gets a fresh one here.
    if (points_.empty() ||
        glm::distance(points_.newest().position, position) >= minVertexDistance) {
        points_.Push({position, now});
    }
}

}  // namespace engine
