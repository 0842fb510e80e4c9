#pragma once
// The authored values of the drag aiming (assets/config/aiming.json, "inputSystemManager").

namespace game {

struct InputSystemSettings {
    float initialPushValue = 0.0f;  // force per world unit of drag on the camera's near plane
    float cancelRadius = 0.0f;      // screen pixels around the press where a release cancels
    float minimumAngle = 0.0f;      // degrees
    float maximumAngle = 0.0f;
    bool isMouseInput = true;
    bool isDebugDrawLine = false;
};

}  // namespace game
