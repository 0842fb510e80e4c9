#include "engine/physics/PoseWriter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/TransformSignature.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

void PoseWriter::Run() {
    for (BodyRecord* body : state_.bodiesByDepth) {
        if (!body->inWorld) {
            continue;
        }
        const bool moved = !SamePose(body->body->getWorldTransform(), body->lastWritten);
        if ((!body->kinematic() && moved) || body->movedByCall) {
            WriteBack(*body);
        }
    }
    for (const auto& body : state_.bodies) {
        if (!body->inWorld) {
            continue;
        }
        body->poseSignature = SignatureOf(body->component.transform()).pose;
        if (body->body->isActive()) {
            // Bullet refreshes boxes before its step; queries and sweeps after it need them now.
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
