#pragma once
// The authored values of the camera components (assets/config/cameras.json).

namespace game {

struct CameraSettings {
    float shakeTime = 0.0f;        // seconds of game time of one shake
    float shakeGainAmount = 0.0f;  // noise gain at its peak
};

}  // namespace game
