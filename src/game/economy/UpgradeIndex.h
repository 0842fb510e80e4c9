#pragma once

namespace game {

// The level reached by each upgrade, in memory; the store holds the same under three keys.
struct UpgradeIndex {
    int armyUpgradeIndex = 0;
    int gearUpgradeIndex = 0;
    int castleUpgradeIndex = 0;
};

}  // namespace game
