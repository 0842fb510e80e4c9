#pragma once
// A camera pose that the brain can give the main camera.
//
// Every active virtual camera frames its targets in each LateUpdate, live or not, so game
// code can read where it stands:
// - Follow or LookAt on an object with a CameraTargetGroup: the camera keeps its rotation,
//   puts the group's weighted centre on its forward axis and backs off until the group's
//   bounding sphere fits both the vertical and the horizontal field of view (at the
//   screen's aspect), then groupDistanceOffset further. groupCenterOffset (world axes) moves
//   the point it aims at away from the centre, say above the group's base, and the sphere
//   grows by as much so the whole group stays in view. Follow wins if both are groups.
// - Follow on a plain transform: the camera sits at the target plus followOffset (world axes).
// - LookAt on a plain transform: the camera turns to look at it, world up.
// The noise never touches the camera's own transform; it is part of State(), which the brain
// puts on the main camera.

#include <cstdint>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class CameraTargetGroup;

class VirtualCamera : public Component {
public:
    // Among cameras the brain has no precedence for, the highest wins; on a tie, the one
    // activated last.
    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, degrees
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    float groupDistanceOffset = 0.0f;
    Vector3 groupCenterOffset{0.0f};

    const Ref<Transform>& Follow() const { return follow_; }
    void SetFollow(Ref<Transform> target) { follow_ = std::move(target); }
    const Ref<Transform>& LookAt() const { return lookAt_; }
    void SetLookAt(Ref<Transform> target) { lookAt_ = std::move(target); }

    CameraNoise& noise() { return noise_; }
    const CameraNoise& noise() const { return noise_; }

    // Frames the targets and advances the noise; does the work once per frame however often
    // it is called, so the brain can bring a camera up to date before reading it.
    void UpdateCameraState();
    // The camera's pose with its noise, and its field of view.
    CameraState State() const;

    std::uint64_t creationOrder() const { return stamp_.value(); }
    std::uint64_t activationOrder() const { return activationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const CameraTargetGroup* FramedGroup() const;
    void FrameGroup(const CameraTargetGroup& group);
    float DistanceToFit(float sphereRadius) const;
    void FollowAndLookAt();

    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    CameraNoise noise_;
    CreationStamp stamp_;
    std::uint64_t activationOrder_ = 0;
    long updatedFrame_ = -1;
};

}  // namespace engine
