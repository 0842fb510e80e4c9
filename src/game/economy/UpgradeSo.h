#pragma once
// The upgrade asset. The player's castle reads the key names under which the Army and Castle
// levels are stored; the tables and buttons come with the economy subsystem.

#include <string>

namespace game {

class UpgradeSo {
public:
    std::string armyUpgrade;    // preference-store key of the Army level
    std::string gearUpgrade;    // ... of the Gear level
    std::string castleUpgrade;  // ... of the Castle level
};

}  // namespace game
