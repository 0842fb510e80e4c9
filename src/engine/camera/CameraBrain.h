#pragma once
// Sits on the main camera and gives it the pose of the live virtual camera.
//
// The live camera is the first active camera of the precedence list; when none of those is
// active, the active camera of highest priority among the rest (on a tie, the one activated
// last). A change of live camera blends over blendTime seconds (game time, or real time with
// useUnscaledTime) along blendEase: position and field of view move linearly with the eased
// weight, rotation turns the shortest way. A blend time of 0, and the very first live camera,
// cut. The blend starts from the outgoing camera as it keeps moving, or, when that camera
// went off or a blend was cut short, from what the main camera showed at the switch.
//
// In its LateUpdate the brain first brings every active virtual camera of its scene up to
// date, so it never reads last frame's framing whatever the order of creation.

#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class CameraBrain : public Component {
public:
    float blendTime = 2.0f;
    Ease blendEase = Ease::InOutSine;
    bool useUnscaledTime = false;

    void SetPrecedence(std::vector<Ref<VirtualCamera>> cameras) {
        precedence_ = std::move(cameras);
    }

    bool IsBlending() const { return blending_; }
    // Null before the first LateUpdate and while no virtual camera is active.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }

    void LateUpdate() override;

private:
    void UpdateKnownCameras() const;
    VirtualCamera* PickLiveCamera() const;
    VirtualCamera* HighestPriorityCamera() const;
    void SwitchTo(VirtualCamera* camera);
    void AdvanceBlend();
    CameraState ShownState() const;
    CameraState BlendSource() const;
    CameraState Output() const;
    void Apply(const CameraState& state);

    std::vector<Ref<VirtualCamera>> precedence_;
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> outgoing_;
    CameraState outgoingSnapshot_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace engine
