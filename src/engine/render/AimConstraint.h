#pragma once
// Turns the object it sits on (a rig bone) so that its forward axis points at a target, in
// each LateUpdate, after animation has posed the bone. Only the rotation changes.
//
// weight (0..1) blends from the bone's own pose to the aimed one. The own pose is what the
// bone had before the constraint turned it: when nothing else wrote the bone since the last
// frame, the constraint starts again from that pose instead of from its own result, so a
// weight below 1 holds still rather than creeping towards the target.
// With no target, weight 0 or the constraint switched off, the bone goes back to its own
// pose.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class AimConstraint : public Component {
public:
    float weight = 1.0f;
    Vector3 worldUp{0.0f, 1.0f, 0.0f};

    const Ref<Transform>& target() const { return target_; }
    void SetTarget(Ref<Transform> target) { target_ = std::move(target); }

    void LateUpdate() override;
    void OnDisable() override;

private:
    // The way from the bone to its target; false when the constraint does not aim now.
    bool AimDirection(Vector3& direction) const;
    // Nothing it reads has changed since it last aimed: the bone, its parents, the target and
    // the settings are as they were, so the aim would come out the same.
    bool AimStillHolds() const;
    void NoteAimInputs();
    Quaternion BaseLocalRotation() const;
    Quaternion AimedLocalRotation(const Vector3& direction) const;
    void Write(const Quaternion& localRotation);

    Ref<Transform> target_;
    Quaternion baseLocalRotation_ = math::Identity();
    unsigned writtenChangeCount_ = 0;
    bool hasWritten_ = false;
    // What the last aim was taken from.
    const Transform* aimedTarget_ = nullptr;
    std::uint64_t aimedBoneVersion_ = 0;
    std::uint64_t aimedTargetVersion_ = 0;
    float aimedWeight_ = 0.0f;
    Vector3 aimedUp_{0.0f};
};

}  // namespace engine
