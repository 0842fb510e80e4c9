#pragma once
// The scene's marker for the upgrade panel, held by the registry; the buttons do the work
// and tell of each upgrade bought.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/UpgradeType.h"

namespace game {

class UpgradeManager : public engine::Component {
public:
    engine::Event<UpgradeType> UpgradeBoughtAction;
};

}  // namespace game
