/*
 * Copies the player's UI scale to the canvas on the same object, once when enabled and again on
 * each UiScale change until disabled.
 */
#include "game/shell/UiScaleFollower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/shell/GameSettings.h"

namespace game {

void UiScaleFollower::OnEnable() {
    settings_ = GameSettings::Instance;
    if (settings_) {
        settings_->changed.Subscribe(this, [this](Setting setting) {
            if (setting == Setting::UiScale) {
                Follow();
            }
        });
    }
    // The subscription only covers later changes, so the current scale is applied here.
    Follow();
}

void UiScaleFollower::OnDisable() {
    if (settings_) {
        settings_->changed.Unsubscribe(this);
    }
    settings_.Reset();
}

void UiScaleFollower::Follow() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
        canvas->userScale = settings_ ? settings_->uiScaleFactor() : 1.0f;
    }
}

}  // namespace game
