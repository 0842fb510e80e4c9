#include "engine/physics/PoseWriter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

void PoseWriter::Run() {
    bool anyWritten = false;
    for (BodyRecord* body : state_.bodiesByDepth) {
        if (!body->inWorld) {
            continue;
        }
        // Bullet moves only awake dynamic bodies; a kinematic one moves by call alone.
        const bool steppedByBullet = !body->kinematic() && body->body->isActive();
        if (body->movedByCall ||
            (steppedByBullet && !SamePose(body->body->getWorldTransform(), body->lastWritten))) {
            WriteBack(*body);
            anyWritten = true;
        }
    }
    for (const auto& body : state_.bodies) {
        if (!body->inWorld) {
            continue;
        }
        if (anyWritten) {
            // Our own writes are no teleports; they may have moved children of written bodies.
            body->poseVersion = body->component.transform().poseVersion();
        }
        if (body->body->isActive() && !body->kinematic()) {
            // Bullet refreshes boxes before its step; queries and sweeps after it need the
            // moved bodies' boxes now. A kinematic body stands where it was placed (and boxed).
            state_.bullet.updateSingleAabb(body->body.get());
        }
    }
}

void PoseWriter::WriteBack(BodyRecord& body) {
    body.lastWritten = body.body->getWorldTransform();
    const btTransform objectPose = body.ObjectPose();
    body.component.transform().SetPositionAndRotation(ToEngine(objectPose.getOrigin()),
                                                      ToEngine(objectPose.getRotation()));
}

}  // namespace engine::physics_detail
