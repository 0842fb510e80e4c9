#pragma once
// Power-ups on the bows and the slow motion of explosions. The slow motion and the bar's hiding
// exist so far; the buttons and loading come with the power-ups.

#include "engine/core/Component.h"
#include "game/weapons/PowerUpType.h"

namespace game {

class PowerUpManager : public engine::Component {
public:
    // The last chest's award, until the next chest replaces it.
    int currentPowerUpNumber = 0;
    PowerUpType currentPowerUpType = PowerUpType::Bomb;

    // Time scale 0.3, tweened back to 1 over 2 s of scaled time.
    virtual void ExplosionTimeSlow();
    // The player started aiming: the power-up bar goes.
    virtual void HidePowerUps();
};

}  // namespace game
