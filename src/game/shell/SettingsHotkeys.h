#pragma once
// The settings' own keys, wherever the player is (the match, a menu, a pause): F11 switches
// fullscreen, M mute. Both are stored as the settings page stores them. It sits on the
// persistent settings object, so it also works while the game is paused (time scale 0 still
// runs Update).

#include "engine/core/Component.h"

namespace game {

class SettingsHotkeys : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
