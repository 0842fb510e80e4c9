/*
 * Writes game values into the HUD's texts, bars and views, and turns button clicks into calls on
 * the other managers. Start caches the registry through which the methods reach those objects, so
 * it has to run before the methods that use it. Update methods set a text at once, and the army
 * bars follow by tween. The chest pop-up and its claim button work as a pair: one sets the time
 * scale to 0, the other sets it back to 1.
 */
#include "game/presentation/UiManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/presentation/CameraManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/PowerUpsButtonManager.h"

namespace game {
namespace {

// Rich text: a small raised o.
constexpr const char* kDegreeSign = "<sup>o</sup>";

}  // namespace

// GameReferenceManager::Instance must be set by now, since its value is taken once and not looked
// up again.
void UiManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

// Levels are counted from 0 and shown from 1: a levelCount of 0 gives "1 LEVEL".
void UiManager::UpdateLevelText(int levelCount) {
    levelCountText->SetText(std::to_string(levelCount + 1) + " LEVEL");
}

// Copies the total as it stands at the call, so a later change in the wallet shows after the next
// call.
void UiManager::UpdateCoinText() {
    _gameReferenceManager->coinText->SetText(std::to_string(coinSo->totalNumberOfCoin));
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

// Shared by both armies. The label shows the new count at once, while the bar glides from its
// present fill to `share`, so the two disagree for up to a second.
void UiManager::UpdateArmy(engine::Text& label, engine::Image& bar, int value, float share) {
    // A new update does not stop one still running: each lasts 1 s, so the latest ends last.
    engine::Image* fill = &bar;
    // The lambdas run after this method has returned and hold a bare pointer to the bar. The link
    // to its liveness ties the tween to the image, so they are not run on one that has been
    // destroyed.
    engine::Tweens::Float(
        engine::Tweens::Runner(), [fill] { return fill->fillAmount(); },
        [fill](float amount) { fill->SetFillAmount(amount); }, share, 1.0f)
        .SetLink(bar.liveness());
    label.SetText(std::to_string(value));
}

// The text is written before the view is shown, so the screen opens with this level's coins. The
// lost screen follows the same order.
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

// Both buttons are reset even when the bar is already up. Show is skipped only in the Showing
// state, so a bar that is on its way out is brought back.
void UiManager::ActivePowerUpView() {
    ResetPowerUp();
    engine::UIView& view = *_gameReferenceManager->powerUpView;
    if (view.state() != engine::UIViewState::Showing) {
        view.Show();
    }
}

void UiManager::ResetPowerUp() {
    _gameReferenceManager->bombPowerUp->ResetPowerUp();
    _gameReferenceManager->hammerPowerUp->ResetPowerUp();
}

// Hammer is the one type tested for; any other value gets the bomb button.
PowerUpsButtonManager& UiManager::ButtonOf(PowerUpType powerUpType) const {
    return powerUpType == PowerUpType::Hammer ? *_gameReferenceManager->hammerPowerUp
                                              : *_gameReferenceManager->bombPowerUp;
}

void UiManager::DisableCurrentPowerUp(PowerUpType powerUpType) {
    ButtonOf(powerUpType).DisablePowerUp();
}

void UiManager::ShowChestPowerUp(PowerUpType powerUpType) {
    GameReferenceManager& registry = *_gameReferenceManager;
    // The icon is chosen before the pop-up appears, with the same rule as ButtonOf: whatever is
    // not a hammer shows the bomb.
    registry.chestPopUpIcon->sprite =
        powerUpType == PowerUpType::Hammer ? registry.hammerSprite : registry.bombSprite;
    registry.chestPopView->Show();
    // Game time stops here until OnClaimButtonClicked sets the scale back to 1. Another way of
    // closing the pop-up would have to restore it too.
    engine::Time::SetTimeScale(0.0f);
}

// Works for both types: ButtonOf picks the button, so Hammer switches on the hammer button and
// gives it the number.
void UiManager::ActiveBombPowerUp(int powerUpNumber, PowerUpType powerUpType) {
    PowerUpsButtonManager& button = ButtonOf(powerUpType);
    button.gameObject().SetActive(true);
    button.SetPowerUpButton(powerUpNumber);
}

// The views change first, then the others are told in turn. The trajectory's spawn position is set
// before the level manager's start response, which can therefore rely on it.
void UiManager::OnPlayButtonClicked() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.upgradeView->Hide();
    registry.vsView->Show();
    registry.levelManager->levelTimeCalculator->GameStartResponse();
    registry.playerCastleManager->SetTrajectorySpawnPosition();
    registry.levelManager->OnGameStartResponse();
    registry.cameraManager->OnGameStartResponse();
}

void UiManager::OnContinueButtonClicked() {
    GameReferenceManager& registry = *_gameReferenceManager;
    // Comes before GameOver, so whatever that call does finds the level already raised.
    // OnRestartButtonClicked leaves this step out, and the level information stays as it was.
    registry.levelManager->levelInformationSo->IncreaseLevel();
    registry.winView->Hide();
    GameManager::Instance->GameOver();
}

void UiManager::OnRestartButtonClicked() {
    _gameReferenceManager->lostView->Hide();
    GameManager::Instance->GameOver();
}

// Time is started again first, then the power-up is handed out. Its type and number are read from
// PowerUpManager at the click, so they must still hold the chest's reward.
void UiManager::OnClaimButtonClicked() {
    engine::Time::SetTimeScale(1.0f);
    const PowerUpManager& powerUps = *_gameReferenceManager->powerUpManager;
    ActiveBombPowerUp(powerUps.currentPowerUpNumber, powerUps.currentPowerUpType);
}

void UiManager::HidePowerUps() {
    engine::UIView& view = *_gameReferenceManager->powerUpView;
    // Hide is skipped only when the bar is fully gone; in any other state, Showing included, it is
    // called.
    if (view.state() != engine::UIViewState::NotVisible) {
        view.Hide();
    }
}

void UiManager::ShowPowerUps() {
    _gameReferenceManager->powerUpView->Show();
}

// The cast drops the fraction and does not round: 57.9 shows as "57%". For the angle below it cuts
// toward zero, so -3.7 shows as -3.
void UiManager::UpdateForceText(float forceValue) {
    _gameReferenceManager->forceText->SetText(std::to_string(static_cast<int>(forceValue)) + "%");
}

void UiManager::UpdateAngleText(float angleValue) {
    _gameReferenceManager->angleText->SetText(std::to_string(static_cast<int>(angleValue)) +
                                              kDegreeSign);
}

void UiManager::ShowShootInformation() {
    GameReferenceManager& registry = *_gameReferenceManager;
    engine::UIView& view = *registry.showInfoUiView;
    // Makes repeated calls during one aim cheap. The last-shot line is therefore refreshed when
    // the panel opens, not on each call.
    if (view.state() == engine::UIViewState::Showing) {
        return;
    }
    view.Show();
    UpdateLastShootInfo();
    // Before the first shot there is nothing to compare with, so the past-shot object is switched
    // off and the previous dots are left untouched.
    const bool firstShot = registry.inputSystemManager->lastShootInfo.isFirstShoot;
    registry.pastShootInfoObject->SetActive(!firstShot);
    if (!firstShot) {
        registry.trajectoryManager->dotsPreviousParent->SetActive(true);
    }
}

void UiManager::HideShootInformation() {
    GameReferenceManager& registry = *_gameReferenceManager;
    // Stands outside the state test, so the previous dots go off even when the panel is already
    // hidden. The past-shot object is switched off together with the panel.
    registry.trajectoryManager->dotsPreviousParent->SetActive(false);
    engine::UIView& view = *registry.showInfoUiView;
    if (view.state() != engine::UIViewState::NotVisible) {
        registry.pastShootInfoObject->SetActive(false);
        view.Hide();
    }
}

// Runs ahead of the first-shot test in ShowShootInformation, so the text is written on the first
// aim as well.
void UiManager::UpdateLastShootInfo() {
    const LastShootInfo& last = _gameReferenceManager->inputSystemManager->lastShootInfo;
    _gameReferenceManager->lastInputText->SetText(
        "LAST: " + std::to_string(last.shootForcePercentage) + "% " +
        std::to_string(last.shootAngle) + kDegreeSign);
}

}  // namespace game
