#pragma once
// Which archer model the player's castle fields, and the Gear upgrades bought towards the
// next one. Both counters are kept in the preference store between runs.

#include <string>
#include <vector>

#include "game/castle/UpgradeCharacterInfo.h"

namespace game {

class CharacterSo {
public:
    int currentCharacterIndex = 0;
    int currentUpgradeLevel = 0;
    int characterEvoDifference = 1;  // Gear upgrades per change of model
    std::vector<UpgradeCharacterInfo> characters;
    std::string currentChar;         // key of currentCharacterIndex
    std::string currentCharUpgrade;  // key of currentUpgradeLevel

    void SetCurrentCharacterInfo();
    void SetCurrentUpgradeLevel();
    // The last model is kept for good once reached.
    void IncreaseCurrentCharacterIndex();
    // Never past the last model; corrects the field, without storing it.
    int GetCurrentCharacterIndex();

private:
    int LastIndex() const { return static_cast<int>(characters.size()) - 1; }
};

}  // namespace game
