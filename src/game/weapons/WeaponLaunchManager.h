#pragma once
// Authored on the bows with a push force; launches go through BowWeaponManager, so its two
// operations have no callers and change nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class WeaponLaunchManager : public engine::Component {
public:
    engine::Vector2 pushForce{0.0f};

    void LaunchWeapon() {}
    void PushWeapon() {}
};

}  // namespace game
