#pragma once
// Authored values of the power-up bar, read from weapons.json.

namespace game {

struct PowerUpSettings {
    int bombPowerUpNumber = 0;  // bombs owned when a level scene loads
    int hammerPowerUpNumber = 0;
};

}  // namespace game
