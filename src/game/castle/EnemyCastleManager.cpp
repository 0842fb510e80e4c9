#include "game/castle/EnemyCastleManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void EnemyCastleManager::SpawnArrows() {
    NotBuiltYet("EnemyCastleManager.SpawnArrows");
}
void EnemyCastleManager::ChangeRotation(float) {
    NotBuiltYet("EnemyCastleManager.ChangeRotation");
}
void EnemyCastleManager::LaunchWeapons(float) {
    NotBuiltYet("EnemyCastleManager.LaunchWeapons");
}

}  // namespace game
