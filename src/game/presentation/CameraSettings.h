#pragma once
// The authored values of the camera components and the virtual cameras
// (assets/config/cameras.json), and the inset view shown while aiming.

#include "engine/core/Math.h"

namespace game {

// A virtual camera that frames a target group: it keeps this turn while it frames, and
// stands groupDistanceOffset further back than the fitted group needs.
struct GroupCameraLens {
    engine::Vector3 eulerAngles{0.0f};        // degrees
    float fieldOfView = 60.0f;                // vertical, degrees
    float groupDistanceOffset = 0.0f;         // world units
    engine::Vector3 groupCenterOffset{0.0f};  // where it aims, from the group's centre
};

// A virtual camera that stands where it is put.
struct FixedCameraPose {
    engine::Vector3 position{0.0f};
    engine::Vector3 eulerAngles{0.0f};  // degrees
    float fieldOfView = 60.0f;          // vertical, degrees
};

// The noise a shake drives: how fast it runs and how far it throws the castle view at gain 1.
// A frequency of 0 leaves the camera's own noise as it is.
struct CameraShakeNoise {
    float frequency = 0.0f;                   // noise cells per second
    engine::Vector3 positionAmplitude{0.0f};  // metres, in the camera's own axes
    engine::Vector3 rotationAmplitude{0.0f};  // degrees about the camera's x, y and z
};

// The aiming inset's lens: it backs off to fit what it frames, margin world units around it,
// and never comes nearer than minimumDistance.
struct AimInsetLens {
    float fieldOfView = 40.0f;     // vertical, degrees
    float margin = 0.0f;           // world units
    float minimumDistance = 1.0f;  // world units
    // x, y, width, height from the bottom left, as shares of the HUD canvas's reference
    // resolution (of the screen where there is no HUD); see AimInsetManager.
    engine::Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
};

struct CameraSettings {
    float shakeTime = 0.0f;        // seconds of game time of one shake
    float shakeGainAmount = 0.0f;  // noise gain at its peak
    CameraShakeNoise shakeNoise;
    float distanceOffset = 0.0f;    // how near the follow view comes to the far castle, along x
    float tutorialTimeWait = 0.0f;  // seconds of the opening pan's enemy-castle shot
    float blendTime = 0.0f;  // seconds the main camera takes from one live camera to the next
    FixedCameraPose startCamera;
    GroupCameraLens castleView;  // `platformVirtualCameraPlatform`
    GroupCameraLens tutorialEnemyCamera;
    GroupCameraLens followView;  // `arrowVirtualCamera`
    AimInsetLens aimInset;       // the far side of the field while the player aims
};

}  // namespace game
