#include "game/weapons/PowerUpManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"
#include "game/services/CustomDebug.h"
#include "game/weapons/PlayerPowerUpManager.h"

namespace game {
namespace {

constexpr float kSlowTimeScale = 0.3f;
constexpr float kRecoverySeconds = 2.0f;

}  // namespace

void PowerUpManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void PowerUpManager::ActivePowerUp(int powerUpNumber, PowerUpType powerUpType) {
    currentPowerUpNumber = powerUpNumber;
    currentPowerUpType = powerUpType;
    _gameReferenceManager->uiManager->ShowChestPowerUp(powerUpType);
}

void PowerUpManager::OnBombPowerUpResponse(PowerUpType powerUpType) {
    Custom_Debug_Log::Scripts::CustomDebug::Log("bomb button clicked");
    LoadOnPlayerCastle(powerUpType);
}

void PowerUpManager::OnHammerPowerUpResponse(PowerUpType powerUpType) {
    Custom_Debug_Log::Scripts::CustomDebug::Log("hammer button clicked");
    LoadOnPlayerCastle(powerUpType);
}

void PowerUpManager::LoadOnPlayerCastle(PowerUpType powerUpType) {
    // The castle outlives the scene, so it is reached through its own instance.
    PlayerCastleManager::Instance->playerPowerUpManager->OnPlayerPowerUpResponse(powerUpType);
}

void PowerUpManager::ExplosionTimeSlow() {
    engine::Time::SetTimeScale(kSlowTimeScale);
    // In scaled time, so the way back to full speed itself runs slow. A second explosion
    // starts a second tween beside this one; both end at 1.
    engine::Tweens::Float(
        engine::Tweens::Runner(), [] { return engine::Time::timeScale(); },
        [](float scale) { engine::Time::SetTimeScale(scale); }, 1.0f, kRecoverySeconds);
}

void PowerUpManager::HidePowerUps() {
    _gameReferenceManager->uiManager->HidePowerUps();
}

void PowerUpManager::DisAbleCurrentPowerUp(PowerUpType powerUpType) {
    _gameReferenceManager->uiManager->DisableCurrentPowerUp(powerUpType);
}

}  // namespace game
