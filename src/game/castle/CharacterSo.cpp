#include "game/castle/CharacterSo.h"

#include "engine/prefs/Prefs.h"

namespace game {

void CharacterSo::SetCurrentCharacterInfo() {
    currentCharacterIndex = engine::Prefs::GetInt(currentChar);
    currentUpgradeLevel = engine::Prefs::GetInt(currentCharUpgrade);
}

void CharacterSo::SetCurrentUpgradeLevel() {
    engine::Prefs::SetInt(currentCharUpgrade, currentUpgradeLevel);
}

void CharacterSo::IncreaseCurrentCharacterIndex() {
    currentCharacterIndex += 1;
    if (currentCharacterIndex > LastIndex()) {
        currentCharacterIndex = LastIndex();
    }
    engine::Prefs::SetInt(currentChar, currentCharacterIndex);
}

int CharacterSo::GetCurrentCharacterIndex() {
    if (currentCharacterIndex > LastIndex()) {
        currentCharacterIndex = LastIndex();
    }
    return currentCharacterIndex;
}

}  // namespace game
