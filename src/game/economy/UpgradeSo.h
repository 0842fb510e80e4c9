#pragma once
// The upgrade asset: the three tables, the level each upgrade has reached and the keys under
// which those levels are stored. Shared by the upgrade buttons and the player's castle, which
// rebuilds itself from the Army and Castle keys at every scene load.

#include <string>
#include <vector>

#include "game/economy/UpgradeIndex.h"
#include "game/economy/UpgradeInfo.h"

namespace game {

class UpgradeSo {
public:
    // The keys come first, so a test can author just them as {army, gear, castle}.
    std::string armyUpgrade;                  // preference-store key of the Army level
    std::string gearUpgrade;                  // ... of the Gear level
    std::string castleUpgrade;                // ... of the Castle level
    std::vector<UpgradeInfo> upgradeInfos{};  // one entry per upgrade type
    UpgradeIndex upgradeIndex{};

    void SaveArmyUpgrade() const;
    void SaveGearUpgrade() const;
    void SaveCastleUpgrade() const;
};

}  // namespace game
