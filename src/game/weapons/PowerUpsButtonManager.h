#pragma once
// One power-up button of the bar, with its count. The UI manager drives these members; the
// loading of power-ups onto the archers comes with the power-ups.

#include "engine/core/Component.h"

namespace game {

class PowerUpsButtonManager : public engine::Component {
public:
    // Usable again at the start of a player turn when its count is positive.
    virtual void ResetPowerUp();
    // Unusable for the rest of the turn.
    virtual void DisablePowerUp();
    // A chest granted `powerUpNumber` of this type.
    virtual void SetPowerUpButton(int powerUpNumber);
};

}  // namespace game
