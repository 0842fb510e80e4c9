#pragma once
// Power-ups on the bows and the slow motion of explosions. Only the slow-motion hook exists so
// far; the rest comes with the power-ups.

#include "engine/core/Component.h"

namespace game {

class PowerUpManager : public engine::Component {
public:
    virtual void ExplosionTimeSlow();
};

}  // namespace game
