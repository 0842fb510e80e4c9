/*
 * Turns two key presses into toggles on the GameSettings component that shares this object, looked
 * up again on each update; without that component the keys do nothing.
 */
#include "game/shell/SettingsHotkeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/shell/GameSettings.h"

namespace game {

void SettingsHotkeys::Update() {
    GameSettings* settings = gameObject().GetComponent<GameSettings>();
    if (settings == nullptr) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::F11)) {
        settings->Toggle(Setting::Fullscreen);
    }
    if (engine::Input::GetKeyDown(engine::Key::M)) {
        settings->Toggle(Setting::Mute);
    }
}

}  // namespace game
