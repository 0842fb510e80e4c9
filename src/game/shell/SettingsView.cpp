/*
 * Keeps the page's value texts in step with the settings. While enabled, the page listens for
 * changes and rewrites its bound texts, whichever setting changed. Buttons go through Press, which
 * alters only the settings; the new text arrives by way of the change signal.
 */
#include "game/shell/SettingsView.h"

#include "engine/ui/Text.h"

namespace game {

void SettingsView::OnEnable() {
    settings_ = GameSettings::Instance;
    if (settings_) {
        settings_->changed.Subscribe(this, [this](Setting) { Refresh(); });
    }
    Refresh();
}

void SettingsView::OnDisable() {
    if (settings_) {
        settings_->changed.Unsubscribe(this);
    }
    settings_.Reset();
}

void SettingsView::Refresh() {
    if (!settings_) {
        return;
    }
    for (std::size_t i = 0; i < valueTexts.size(); ++i) {
        if (valueTexts[i]) {
            valueTexts[i]->SetText(settings_->ValueText(static_cast<Setting>(i)));
        }
    }
}

void SettingsView::Press(Setting setting, int steps) {
    GameSettings* settings = GameSettings::Instance.Get();
    if (settings == nullptr) {
        return;
    }
    // Difficulty and the window size step whatever their row's max is; for a switch, steps is
    // ignored.
    const bool isSwitch = setting != Setting::Difficulty && setting != Setting::WindowWidth &&
                          GameSettings::RowOf(setting).max == 1;
    if (isSwitch) {
        settings->Toggle(setting);
    } else {
        settings->Step(setting, steps);
    }
}

}  // namespace game
