#include "engine/render/AimConstraint.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinimumAimDistance = 1e-6f;

}  // namespace

Quaternion AimConstraint::BaseLocalRotation() const {
    const Transform& bone = transform();
    const bool untouchedSinceLastWrite = hasWritten_ && bone.changeCount() == writtenChangeCount_;
    return untouchedSinceLastWrite ? baseLocalRotation_ : bone.localRotation();
}

bool AimConstraint::IsAiming() const {
    return weight > 0.0f && target_ &&
           glm::distance(target_->position(), transform().position()) > kMinimumAimDistance;
}

Quaternion AimConstraint::AimedLocalRotation() const {
    const Transform& bone = transform();
    const Quaternion aimed = math::LookRotation(target_->position() - bone.position(), worldUp);
    const Quaternion aimedLocal =
        bone.parent() != nullptr ? glm::inverse(bone.parent()->rotation()) * aimed : aimed;
    return glm::slerp(baseLocalRotation_, aimedLocal, std::min(weight, 1.0f));
}

void AimConstraint::LateUpdate() {
    const bool aiming = IsAiming();
    if (!aiming && !hasWritten_) {
        return;  // nothing of ours to take back
    }
    baseLocalRotation_ = BaseLocalRotation();
    Write(aiming ? AimedLocalRotation() : baseLocalRotation_);
    hasWritten_ = aiming;
}

void AimConstraint::OnDisable() {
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
