#include "game/weapons/PlayerPowerUpManager.h"

#include "game/castle/CharacterBehavior.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/PowerUpManager.h"

namespace game {

void PlayerPowerUpManager::OnPlayerPowerUpResponse(PowerUpType powerUpType) {
    LoadFirstFreeArcher(powerUpType);
    // Checked after loading, so the press that loads the last free archer already disables
    // the button; a press with nobody free loads nothing and disables it too.
    if (IsEveryArcherLoaded()) {
        // Of this scene: the castle survives reloads, the power-up manager does not.
        GameReferenceManager::Instance->powerUpManager->DisAbleCurrentPowerUp(powerUpType);
    }
}

void PlayerPowerUpManager::LoadFirstFreeArcher(PowerUpType powerUpType) {
    for (const engine::Ref<CharacterBehavior>& archer : playerCastleManager->characterBehaviors) {
        BowWeaponManager& bow = *archer->bowWeaponManager;
        if (!bow.isPowerUp) {
            bow.ShowPowerUp(powerUpType);
            return;
        }
    }
}

bool PlayerPowerUpManager::IsEveryArcherLoaded() const {
    for (const engine::Ref<CharacterBehavior>& archer : playerCastleManager->characterBehaviors) {
        if (!archer->bowWeaponManager->isPowerUp) {
            return false;
        }
    }
    return true;
}

}  // namespace game
