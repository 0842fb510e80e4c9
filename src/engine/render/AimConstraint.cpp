/*
 * Turns a bone towards its target in LateUpdate, blending from the pose the bone has without the
 * constraint. When AimStillHolds finds no input changed, the frame ends there; otherwise the base
 * pose is recovered, the result goes out through Write and the inputs are noted. Write also
 * records the bone's change count, which later shows whether someone else has written the bone.
 */
#include "engine/render/AimConstraint.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinimumAimDistance = 1e-6f;

}  // namespace

Quaternion AimConstraint::BaseLocalRotation() const {
    const Transform& bone = transform();
    // An equal count means the bone still carries the constraint's own result, so the remembered
    // base is used instead.
    const bool untouchedSinceLastWrite = hasWritten_ && bone.changeCount() == writtenChangeCount_;
    return untouchedSinceLastWrite ? baseLocalRotation_ : bone.localRotation();
}

// The world poses come from the transforms' caches; each is read once a frame.
bool AimConstraint::AimDirection(Vector3& direction) const {
    if (weight <= 0.0f || !target_) {
        return false;
    }
    direction = target_->position() - transform().position();
    return glm::length(direction) > kMinimumAimDistance;
}

Quaternion AimConstraint::AimedLocalRotation(const Vector3& direction) const {
    const Transform& bone = transform();
    const Quaternion aimed = math::LookRotation(direction, worldUp);
    // LookRotation works in world space; the parent's inverse rotation makes the result local, as
    // SetLocalRotation needs.
    const Quaternion aimedLocal =
        bone.parent() != nullptr ? glm::inverse(bone.parent()->rotation()) * aimed : aimed;
    return glm::slerp(baseLocalRotation_, aimedLocal, std::min(weight, 1.0f));
}

bool AimConstraint::AimStillHolds() const {
    return hasWritten_ && target_ && &*target_ == aimedTarget_ &&
           target_->poseVersion() == aimedTargetVersion_ &&
           transform().poseVersion() == aimedBoneVersion_ && weight == aimedWeight_ &&
           worldUp == aimedUp_;
}

void AimConstraint::NoteAimInputs() {
    // The address is kept only for comparison. The versions must be read after Write, or the
    // constraint's own turn would look like a change next frame.
    aimedTarget_ = &*target_;
    aimedTargetVersion_ = target_->poseVersion();
    aimedBoneVersion_ = transform().poseVersion();
    aimedWeight_ = weight;
    aimedUp_ = worldUp;
}

void AimConstraint::LateUpdate() {
    if (AimStillHolds()) {
        return;
    }
    Vector3 direction(0.0f);
    const bool aiming = AimDirection(direction);
    if (!aiming && !hasWritten_) {
        return;  // nothing of ours to take back
    }
    // Must precede Write, which changes both the rotation and the count that BaseLocalRotation
    // reads.
    baseLocalRotation_ = BaseLocalRotation();
    Write(aiming ? AimedLocalRotation(direction) : baseLocalRotation_);
    hasWritten_ = aiming;
    if (aiming) {
        NoteAimInputs();
    }
}

void AimConstraint::OnDisable() {
    // A pose written by someone else since the last Write is left alone.
    if (hasWritten_ && transform().changeCount() == writtenChangeCount_) {
        Write(baseLocalRotation_);
    }
    hasWritten_ = false;
}

void AimConstraint::Write(const Quaternion& localRotation) {
    transform().SetLocalRotation(localRotation);
    writtenChangeCount_ = transform().changeCount();
}

}  // namespace engine
