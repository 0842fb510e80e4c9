#pragma once
// The settings page: a row per setting with its name, its value and its buttons (- and +, or
// one button that switches it and shows its value), and Back. The buttons run shell actions
// that change the setting through GameSettings, which stores it at once; the values are written
// again on every change, also one made by F11 or M while the page is open.

#include <array>

#include "engine/core/Ref.h"
#include "game/shell/GameSettings.h"
#include "game/shell/ShellPage.h"

namespace engine {
class Text;
}

namespace game {

class SettingsView : public ShellPage {
public:
    // By setting; the window size's row is under WindowWidth.
    std::array<engine::Ref<engine::Text>, kSettingCount> valueTexts;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

    // What a row's button does: a switch turns over, the others step by `steps`.
    static void Press(Setting setting, int steps);

private:
    engine::Ref<GameSettings> settings_;
};

}  // namespace game
