#include "game/weapons/PowerUpManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void PowerUpManager::ExplosionTimeSlow() {
    NotBuiltYet("PowerUpManager.ExplosionTimeSlow");
}

}  // namespace game
