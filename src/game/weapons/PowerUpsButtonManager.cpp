/*
 * Keeps one power-up button's count and usable state in step with its text, sprite and
 * interactable flag. SetParts has to come first, since the display methods write through the refs
 * it fills. Claims and presses change the count, while DisablePowerUp changes the status alone, so
 * ResetPowerUp can decide from what is left.
 */
#include "game/weapons/PowerUpsButtonManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/GameReferenceManager.h"
#include "game/weapons/PowerUpManager.h"

namespace game {

void PowerUpsButtonManager::SetParts(const PowerUpButtonParts& parts) {
    powerUpText = parts.powerUpText;
    buttonImage = parts.buttonImage;
    powerUpButton = parts.powerUpButton;
    activeSprite = parts.activeSprite;
    deActiveSprite = parts.deActiveSprite;
    powerUpType = parts.powerUpType;
}

void PowerUpsButtonManager::SetPowerUpButton(int numberOfBombs) {
    // Adds to what is owned: 2 and a claim of 3 give 5.
    powerUpNumber += numberOfBombs;
    powerUpButtonStatus =
        powerUpNumber <= 0 ? PowerUpButtonStatus::DeActive : PowerUpButtonStatus::Active;
    ShowCount();
    ShowStatus();
}

void PowerUpsButtonManager::OnPowerUpButtonClicked() {
    // Spent before the power-up manager is told: with one left, the button already shows 0 and is
    // off when the response runs.
    powerUpNumber -= 1;
    ShowCount();
    if (powerUpNumber <= 0) {
        powerUpButtonStatus = PowerUpButtonStatus::DeActive;
        ShowStatus();
    }
    PowerUpManager& powerUps = *GameReferenceManager::Instance->powerUpManager;
    if (powerUpType == PowerUpType::Hammer) {
        powerUps.OnHammerPowerUpResponse(PowerUpType::Hammer);
    } else {
        powerUps.OnBombPowerUpResponse(PowerUpType::Bomb);
    }
}

void PowerUpsButtonManager::DisablePowerUp() {
    powerUpButtonStatus = PowerUpButtonStatus::DeActive;
    ShowStatus();
}

void PowerUpsButtonManager::ResetPowerUp() {
    if (powerUpNumber > 0) {
        powerUpButtonStatus = PowerUpButtonStatus::Active;
        ShowStatus();
    }
}

void PowerUpsButtonManager::ShowStatus() {
    const bool usable = powerUpButtonStatus == PowerUpButtonStatus::Active;
    buttonImage->sprite = usable ? activeSprite : deActiveSprite;
    powerUpButton->interactable = usable;
}

void PowerUpsButtonManager::ShowCount() {
    powerUpText->SetText(std::to_string(powerUpNumber));
}

}  // namespace game
