/*
 * Works out the enemy archers' health from the stored level count, and stores it on the levels
 * where it is renewed.
 */
#include "game/castle/EnemyPowerSo.h"

#include "engine/prefs/Prefs.h"
#include "game/match/LevelInformationSo.h"

namespace game {

void EnemyPowerSo::SetCurrentHealth() {
    const int stored = engine::Prefs::GetInt(currentHealthString);
    currentHealth = stored == 0 ? startHealth : stored;
    const int levelsAdvanced = engine::Prefs::GetInt(levelInformationSo->quellmoor_levelCount);
    const int steps = levelsAdvanced / healthDivider;
    // With startHealth 1, healthDivider 5 and no cap, level count 10 gives 2 steps, remainder 0
    // and a stored 3; counts 11 to 14 read that 3 back.
    if (levelsAdvanced - steps * healthDivider == 0) {
        currentHealth = HeldToCap(startHealth + steps);
        engine::Prefs::SetInt(currentHealthString, currentHealth);
    }
    // A value stored before the cap was authored is held to it too.
    currentHealth = HeldToCap(currentHealth);
}

int EnemyPowerSo::HeldToCap(int health) const {
    return maxHealth && health > *maxHealth ? *maxHealth : health;
}

}  // namespace game
