#include "game/weapons/PowerUpsButtonManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void PowerUpsButtonManager::ResetPowerUp() {
    NotBuiltYet("PowerUpsButtonManager.ResetPowerUp");
}

void PowerUpsButtonManager::DisablePowerUp() {
    NotBuiltYet("PowerUpsButtonManager.DisablePowerUp");
}

void PowerUpsButtonManager::SetPowerUpButton(int /*powerUpNumber*/) {
    NotBuiltYet("PowerUpsButtonManager.SetPowerUpButton");
}

}  // namespace game
