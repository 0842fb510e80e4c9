/*
 * Places a virtual camera once per frame, either by framing a target group or by following and
 * looking at plain transforms. UpdateCameraState stamps the frame, so whichever of LateUpdate and
 * the brain calls first sets the pose and the later call does nothing. State lays the noise over a
 * copy of that pose, so the shake never feeds into the next framing.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// Lenses outside this range could not fit anything at a finite distance.
constexpr float kMinimumFieldOfView = 1.0f;
constexpr float kMaximumFieldOfView = 179.0f;

// Starts at 1; 0 is left for a camera that was never enabled.
std::uint64_t NextActivation() {
    static std::uint64_t counter = 0;
    return ++counter;
}

const CameraTargetGroup* GroupOn(const Ref<Transform>& target) {
    return target ? target->gameObject().GetComponent<CameraTargetGroup>() : nullptr;
}

}  // namespace

void VirtualCamera::OnEnable() {
    activationOrder_ = NextActivation();
    ComponentRegistry<VirtualCamera>::Instance().Add(*this);
}

void VirtualCamera::OnDisable() {
    ComponentRegistry<VirtualCamera>::Instance().Remove(*this);
}

void VirtualCamera::LateUpdate() {
    UpdateCameraState();
}

void VirtualCamera::UpdateCameraState() {
    SceneHost* host = gameObject().host();
    if (host == nullptr) {
        return;
    }
    const TimeState& time = host->time();
    // A target that moves after this frame's update is therefore caught up with in the next frame.
    if (updatedFrame_ == time.frameCount) {
        return;
    }
    updatedFrame_ = time.frameCount;
    noise_.Advance(time.deltaTime);
    if (const CameraTargetGroup* group = FramedGroup()) {
        FrameGroup(*group);
    } else {
        FollowAndLookAt();
    }
}

CameraState VirtualCamera::State() const {
    CameraState state{transform().position(), transform().rotation(), fieldOfView};
    noise_.ApplyTo(state.position, state.rotation);
    return state;
}

const CameraTargetGroup* VirtualCamera::FramedGroup() const {
    const CameraTargetGroup* group = GroupOn(follow_);
    // A group on lookAt_ alone also takes over the framing, and a plain follow target is then not
    // used.
    return group != nullptr ? group : GroupOn(lookAt_);
}

void VirtualCamera::FrameGroup(const CameraTargetGroup& group) {
    const BoundingSphere sphere = group.Sphere();
    const Vector3 aim = sphere.center + groupCenterOffset;
    // No point of the group's sphere is further from aim than this: radius 3 and an offset of
    // length 2 give 5.
    const float radius = sphere.radius + glm::length(groupCenterOffset);
    const float distance = DistanceToFit(radius) + groupDistanceOffset;
    transform().SetPosition(aim - transform().forward() * distance);
}

// A sphere of radius r seen from distance d fills a cone of half angle asin(r / d); it fits
// when that angle is no wider than the smaller half field of view.
float VirtualCamera::DistanceToFit(float sphereRadius) const {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Keeps the half angle within 0.5..89.5 degrees, so the sine below stays above zero. State
    // still reports the field of view as set.
    const float lens = std::clamp(fieldOfView, kMinimumFieldOfView, kMaximumFieldOfView);
    const float halfVertical = 0.5f * lens * math::kDegToRad;
    // Tangents scale with the aspect, angles do not. At 60 degrees and 16:9 the halves are 30 and
    // about 45.7 degrees, so radius 5 needs 5 / sin(30) = 10; at aspect 0.5 the horizontal half is
    // about 16.1 degrees and the distance about 18.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
    return sphereRadius / std::sin(std::min(halfVertical, halfHorizontal));
}

void VirtualCamera::FollowAndLookAt() {
    // Moves before turning, because the direction to the lookAt_ target depends on where the
    // camera stands.
    if (follow_) {
        transform().SetPosition(follow_->position() + followOffset);
    }
    if (lookAt_) {
        transform().LookAt(lookAt_->position());
    }
}

}  // namespace engine
