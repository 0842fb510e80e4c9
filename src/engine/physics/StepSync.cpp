/*
 * Finds what changed in the scene by comparing stored versions, layers and scales with the current
 * ones, and carries the differences into the Bullet world. BeforeStep catches up first, then
 * applies pending moves, then records where each body starts. Small changes are made on the spot;
 * those that affect shapes or ownership mark the structure dirty for EnsureStructure, which
 * therefore runs before, between and after the collider and body passes.
 */
#include "engine/physics/StepSync.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/StructureResolver.h"
#include "engine/physics/TransformVersion.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

void StepSync::BeforeStep() {
    CatchUpWithScene();
    for (const auto& body : state_.bodies) {
        if (!body->inWorld) {
            continue;
        }
        ApplyMoves(*body);
        // Read after ApplyMoves, so whatever a pending move wrote to the body belongs to the start
        // of the step.
        body->preStepPose = body->body->getWorldTransform();
        body->preStepVelocity = body->body->getLinearVelocity();
    }
}

void StepSync::CatchUpWithScene() {
    state_.EnsureStructure();
    if (state_.matrixRevision != LayerCollisionMatrix::revision()) {
        state_.matrixRevision = LayerCollisionMatrix::revision();
        RefreshAllFilters();
    }
    for (const auto& record : state_.colliders) {
        CatchUpCollider(*record);
    }
    // The collider pass may have marked shapes, compounds or parents dirty; they are settled
    // before the bodies are compared.
    state_.EnsureStructure();
    for (const auto& body : state_.bodies) {
        CatchUpBody(*body);
    }
    // RebuildBody in the loop above marks the joints dirty, hence one more call after it.
    state_.EnsureStructure();
}

void StepSync::RefreshAllFilters() {
    for (const auto& record : state_.colliders) {
        state_.RefreshFilter(*record);
    }
    for (const auto& body : state_.bodies) {
        state_.RefreshFilter(*body);
    }
}

void StepSync::CatchUpCollider(ColliderRecord& record) {
    // PlaceCollider records the versions when it gives the collider a role, so there is nothing to
    // compare yet.
    if (record.role == ColliderRole::Unplaced) {
        return;
    }
    const bool part = record.role == ColliderRole::BodyPart;
    const Transform& transform = record.collider.transform();
    if (transform.hierarchyVersion() != record.hierarchyVersion) {
        // Re-parented: it may belong to another body now.
        record.hierarchyVersion = transform.hierarchyVersion();
        state_.structureDirty = true;
    }
    // A part's version stops short of its body: moving the whole body leaves it unchanged, while
    // moving a child within the body changes it and the compound must follow.
    const std::uint64_t pose =
        PoseVersionOf(transform, part ? &record.body->component.transform() : nullptr);
    if (pose != record.poseVersion) {
        record.poseVersion = pose;
        // Scale is built into the shape, so a new scale needs a new shape. A part that only moved
        // keeps its shape and just has its compound rebuilt.
        if (transform.lossyScale() != record.builtScale) {
            record.shapeDirty = true;
            state_.structureDirty = true;
        } else if (part) {
            record.body->compoundDirty = true;
            state_.structureDirty = true;
        } else {
            // Triggers keep their sweep start; this only keeps queries up to date.
            record.object->setWorldTransform(record.PoseFromTransform());
            // Without this the broadphase would keep the old box, and queries at the new place
            // would miss the collider.
            state_.bullet.updateSingleAabb(record.object.get());
        }
    }
    // A part collides through its body's object, whose layer CatchUpBody compares.
    if (!part && record.gameObject().layer() != record.layer) {
        state_.RefreshFilter(record);
    }
}

void StepSync::CatchUpBody(BodyRecord& body) {
    if (!body.inWorld) {
        return;
    }
    const Transform& transform = body.component.transform();
    const bool moved = transform.poseVersion() != body.poseVersion;
    // The rebuild stores the new versions itself, so the rest of the method is skipped. The scale
    // is only compared after a move, since a scale change also raises the pose version.
    if (transform.hierarchyVersion() != body.hierarchyVersion ||
        (moved && transform.lossyScale() != body.builtScale)) {
        StructureResolver(state_).RebuildBody(body);
        body.teleported = true;
        return;
    }
    if (body.component.gameObject().layer() != body.layer) {
        state_.RefreshFilter(body);
    }
    if (!moved) {
        return;
    }
    body.poseVersion = transform.poseVersion();
    const btTransform objectPose = MakePose(transform.position(), transform.rotation());
    // A kinematic body moves there (and pushes); a dynamic one is teleported.
    body.PlaceObject(objectPose, !body.kinematic());
    if (!body.kinematic()) {
        body.teleported = true;
        // A sleeping body would otherwise stay hanging where it was put.
        body.body->activate(true);
    }
    if (!body.inert()) {
        state_.bullet.updateSingleAabb(body.body.get());
    }
}

void StepSync::ApplyMoves(BodyRecord& body) {
    if (!body.movePosition && !body.moveRotation) {
        return;
    }
    // Starting from the current pose lets a move of the position alone keep the rotation, and the
    // reverse.
    btTransform pose = body.ObjectPose();
    if (body.movePosition) {
        pose.setOrigin(*body.movePosition);
    }
    if (body.moveRotation) {
        pose.setRotation(*body.moveRotation);
    }
    // Each request is used up here, so it does not repeat in the next step.
    body.movePosition.reset();
    body.moveRotation.reset();
    body.PlaceObject(pose, !body.kinematic());
    if (body.kinematic()) {
        body.movedByCall = true;
    } else {
        body.teleported = true;
        body.body->activate(true);
    }
    if (!body.inert()) {
        state_.bullet.updateSingleAabb(body.body.get());
    }
}

}  // namespace engine::physics_detail
