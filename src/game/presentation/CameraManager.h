#pragma once
// Camera switching: follows each volley and returns to a castle, which starts the next turn.
// The match flow calls the members below; the cameras come with the presentation subsystem.

#include "engine/core/Component.h"

namespace game {

class CameraManager : public engine::Component {
public:
    // Play was pressed: the castle groups are filled and the opening pan starts.
    virtual void OnGameStartResponse();
    virtual void CheckIfCameraReset();
    virtual void ActivateCameraFollow();
};

}  // namespace game
