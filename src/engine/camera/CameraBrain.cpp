/*
 * Each LateUpdate refreshes the virtual cameras, picks the live one, starts or advances a blend,
 * and writes the resulting state to this object's transform and Camera. That output is also an
 * input: at a switch the pose still shown is read back as a snapshot, so SwitchTo has to run
 * before Apply overwrites it. While no virtual camera is usable nothing is written and the last
 * picture stays.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"

namespace engine {
namespace {

// Guards both the pick and the outgoing side of a blend, so an object awaiting destruction drops
// out of either.
bool IsUsable(const VirtualCamera* camera) {
    return camera != nullptr && camera->isActiveAndEnabled() &&
           !camera->gameObject().isMarkedForDestroy();
}

bool Outranks(const VirtualCamera& candidate, const VirtualCamera& best) {
    if (candidate.priority != best.priority) {
        return candidate.priority > best.priority;
    }
    // Each enabling gives a new, higher number, so switching a camera off and on wins it the tie.
    return candidate.activationOrder() > best.activationOrder();
}

}  // namespace

void CameraBrain::LateUpdate() {
    UpdateKnownCameras();
    VirtualCamera* picked = PickLiveCamera();
    if (picked != live_.Get()) {
        SwitchTo(picked);  // the switch frame still shows the start of the blend
    } else if (blending_) {
        AdvanceBlend();
    }
    if (live_) {
        Apply(Output());
    }
}

void CameraBrain::UpdateKnownCameras() const {
    for (VirtualCamera* camera :
         ComponentRegistry<VirtualCamera>::Instance().Of(gameObject().host())) {
        if (IsUsable(camera)) {
            camera->UpdateCameraState();
        }
    }
}

VirtualCamera* CameraBrain::PickLiveCamera() const {
    for (const Ref<VirtualCamera>& listed : precedence_) {
        if (IsUsable(listed.Get())) {
            return listed.Get();
        }
    }
    return HighestPriorityCamera();
}

VirtualCamera* CameraBrain::HighestPriorityCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera :
         ComponentRegistry<VirtualCamera>::Instance().Of(gameObject().host())) {
        // Listed cameras that are active were taken above; the rest of the list is off.
        if (IsUsable(camera) && (best == nullptr || Outranks(*camera, *best))) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* camera) {
    // Before the first Apply the transform holds no earlier camera's view to blend from.
    const bool canBlend = hasOutput_ && camera != nullptr && blendTime > 0.0f;
    // Must read blending_ and live_ before they are replaced below. If A is blending to B when C
    // takes over, this becomes null and C starts from the snapshot of the mix, not from B's full
    // pose.
    outgoing_ = blending_ ? nullptr : live_;
    outgoingSnapshot_ = ShownState();
    live_ = camera;
    blending_ = canBlend;
    blendElapsed_ = 0.0f;
    // A copy, so changing blendTime midway leaves the running blend alone.
    blendDuration_ = blendTime;
}

CameraState CameraBrain::BlendSource() const {
    // Checked on each call: an outgoing camera that goes off midway is replaced by the snapshot
    // from the switch.
    return IsUsable(outgoing_.Get()) ? outgoing_->State() : outgoingSnapshot_;
}

void CameraBrain::AdvanceBlend() {
    const TimeState& time = gameObject().host()->time();
    blendElapsed_ += useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Ends the blend in the frame that reaches the full time, so Output then returns the target
    // itself. With a duration of 2, an elapsed 1 gives the ratio 0.5.
    blending_ = blendElapsed_ < blendDuration_;
}

CameraState CameraBrain::ShownState() const {
    // Without a Camera on this object the field of view stays at CameraState's default.
    CameraState shown{transform().position(), transform().rotation()};
    if (const Camera* camera = GetComponent<Camera>()) {
        shown.fieldOfView = camera->fieldOfView;
    }
    return shown;
}

CameraState CameraBrain::Output() const {
    const CameraState target = live_->State();
    if (!blending_) {
        return target;
    }
    const float weight = Evaluate(blendEase, blendElapsed_ / blendDuration_);
    return Blend(BlendSource(), target, weight);
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
    hasOutput_ = true;
}

}  // namespace engine
