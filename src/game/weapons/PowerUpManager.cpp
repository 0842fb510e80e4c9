#include "game/weapons/PowerUpManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"

namespace game {
namespace {

constexpr float kSlowTimeScale = 0.3f;
constexpr float kRecoverySeconds = 2.0f;

}  // namespace

void PowerUpManager::ExplosionTimeSlow() {
    engine::Time::SetTimeScale(kSlowTimeScale);
    // In scaled time, so the way back to full speed itself runs slow. A second explosion
    // starts a second tween beside this one; both end at 1.
    engine::Tweens::Float(
        engine::Tweens::Runner(), [] { return engine::Time::timeScale(); },
        [](float scale) { engine::Time::SetTimeScale(scale); }, 1.0f, kRecoverySeconds);
}

void PowerUpManager::HidePowerUps() {
    GameReferenceManager::Instance->uiManager->HidePowerUps();
}

}  // namespace game
