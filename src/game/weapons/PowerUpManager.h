#pragma once
// Power-ups on the bows and the slow motion of explosions. The slow motion and the bar's hiding
// exist so far; the buttons and loading come with the power-ups.

#include "engine/core/Component.h"

namespace game {

class PowerUpManager : public engine::Component {
public:
    // Time scale 0.3, tweened back to 1 over 2 s of scaled time.
    virtual void ExplosionTimeSlow();
    // The player started aiming: the power-up bar goes.
    virtual void HidePowerUps();
};

}  // namespace game
