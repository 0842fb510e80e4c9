#include "game/aiming/TrajectoryManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

float TrajectoryManager::GetForceValueFromPercentage(float percentageValue) const {
    return maxForce * percentageValue / 100.0f;
}

void TrajectoryManager::PreparePreviousDot() {
    NotBuiltYet("TrajectoryManager.PreparePreviousDot");
}

}  // namespace game
