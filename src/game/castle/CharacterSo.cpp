/*
 * Loads, advances and stores the archer model index and the count of Gear upgrades.
 * SetCurrentCharacterInfo has to run first, since the other methods work on the fields it fills.
 */
#include "game/castle/CharacterSo.h"

#include "engine/prefs/Prefs.h"

namespace game {

void CharacterSo::SetCurrentCharacterInfo() {
    currentCharacterIndex =
        engine::Prefs::GetInt(currentChar, engine::IntRange::Index(characters.size()));
    // The model changes when the count reaches characterEvoDifference, so it stays below it.
    currentUpgradeLevel = engine::Prefs::GetInt(
        currentCharUpgrade, engine::IntRange::Count(characterEvoDifference - 1));
}

void CharacterSo::SetCurrentUpgradeLevel() {
    engine::Prefs::SetInt(currentCharUpgrade, currentUpgradeLevel);
}

void CharacterSo::IncreaseCurrentCharacterIndex() {
    // The step is limited before it is stored: with three models, index 2 becomes 3, falls back to
    // 2, and 2 is written.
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
