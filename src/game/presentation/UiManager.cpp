#include "game/presentation/UiManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/services/NotBuiltYet.h"

namespace game {

void UiManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void UiManager::UpdateLevelText(int levelCount) {
    levelCountText->SetText(std::to_string(levelCount + 1) + " LEVEL");
}

void UiManager::UpdatePlayerAmountInfo(int value) {
    GameReferenceManager& registry = *_gameReferenceManager;
    UpdateArmy(*registry.playerAmountText, *registry.playerFillImage, value,
               registry.levelManager->GetPlayerPercentage(value));
}

void UiManager::UpdateEnemyAmountInfo(int value) {
    GameReferenceManager& registry = *_gameReferenceManager;
    UpdateArmy(*registry.enemyAmountText, *registry.enemyFillImage, value,
               registry.levelManager->GetEnemyPercentage(value));
}

void UiManager::UpdateArmy(engine::Text& label, engine::Image& bar, int value, float share) {
    // A new update does not stop one still running: each lasts 1 s, so the latest ends last.
    engine::Image* fill = &bar;
    engine::Tweens::Float(
        engine::Tweens::Runner(), [fill] { return fill->fillAmount(); },
        [fill](float amount) { fill->SetFillAmount(amount); }, share, 1.0f)
        .SetLink(bar.liveness());
    label.SetText(std::to_string(value));
}

void UiManager::OnGameWinResponse() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.winCoinText->SetText("+" + std::to_string(registry.coinManager->collectedCoin));
    registry.winView->Show();
}

void UiManager::OnGameLostResponse() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.lostCoinText->SetText("+" + std::to_string(registry.coinManager->collectedCoin));
    registry.lostView->Show();
}

void UiManager::ActivePowerUpView() {
    NotBuiltYet("UiManager.ActivePowerUpView");
}

void UiManager::HidePowerUps() {
    NotBuiltYet("UiManager.HidePowerUps");
}

void UiManager::UpdateForceText(float /*forceValue*/) {
    NotBuiltYet("UiManager.UpdateForceText");
}

void UiManager::UpdateAngleText(float /*angleValue*/) {
    NotBuiltYet("UiManager.UpdateAngleText");
}

void UiManager::ShowShootInformation() {
    NotBuiltYet("UiManager.ShowShootInformation");
}

void UiManager::HideShootInformation() {
    NotBuiltYet("UiManager.HideShootInformation");
}

}  // namespace game
