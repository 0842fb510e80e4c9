#include "game/castle/EnemyPowerSo.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"
#include "game/match/LevelInformationSo.h"

namespace game {

void EnemyPowerSo::SetCurrentHealth() {
    const int levelsAdvanced = levelInformationSo->StoredLevelCount();
    const int grown =
        HeldToCap(engine::math::SaturatingAdd(startHealth, levelsAdvanced / healthDivider));
    if (levelsAdvanced % healthDivider == 0) {
        currentHealth = grown;
        engine::Prefs::SetInt(currentHealthString, currentHealth);
        return;
    }
    // Between two steps the health is read back; it cannot have grown past this level's. A
    // value stored before the cap was authored is held to it too.
    const int stored = engine::Prefs::GetInt(currentHealthString, engine::IntRange::Count(grown));
    currentHealth = HeldToCap(stored == 0 ? startHealth : stored);  // 0: nothing stored
}

int EnemyPowerSo::HeldToCap(int health) const {
    return maxHealth && health > *maxHealth ? *maxHealth : health;
}

}  // namespace game
