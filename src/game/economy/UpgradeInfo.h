#pragma once

#include <string>
#include <vector>

#include "game/economy/UpgradeState.h"
#include "game/economy/UpgradeType.h"

namespace game {

// One upgrade's table. Entry 0 of upgradeStates is the starting level and is never charged;
// the price of going from level L to L + 1 is upgradeStates[L + 1].upgradeValue, so the top
// level is the count of entries minus one.
struct UpgradeInfo {
    UpgradeType upgradeType = UpgradeType::Army;
    std::string upgradeName;       // the button's title
    std::string upgradeLevelText;  // the words before the level number
    std::string activeSprite;      // the icon while the button is enabled
    std::string deActiveSprite;    // ... while it is disabled
    std::vector<UpgradeState> upgradeStates;
};

}  // namespace game
