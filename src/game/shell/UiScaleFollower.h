#pragma once
// Keeps its canvas at the player's UI scale: reads it when switched on and follows every change
// while on. Without settings (a scene built without them) the canvas keeps scale 1.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameSettings;
enum class Setting;

class UiScaleFollower : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();

    engine::Ref<GameSettings> settings_;
};

}  // namespace game
