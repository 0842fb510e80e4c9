#include "game/aiming/TrajectoryManager.h"

namespace game {

float TrajectoryManager::GetForceValueFromPercentage(float percentageValue) const {
    return maxForce * percentageValue / 100.0f;
}

}  // namespace game
