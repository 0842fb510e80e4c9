#pragma once
// Shakes the camera on every hurt. The castles clear the flag when they ready a volley; the
// shake itself comes with the presentation subsystem.

#include "engine/core/Component.h"

namespace game {

class CameraShaker : public engine::Component {
public:
    bool isShakeCamera = false;  // set by every shake; nothing branches on it

    virtual void ShakeCamera();
};

}  // namespace game
