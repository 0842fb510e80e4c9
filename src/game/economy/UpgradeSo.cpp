/*
 * Each save writes one upgrade's in-memory level to the preference store under its own key, so
 * upgradeIndex must be raised first.
 */
#include "game/economy/UpgradeSo.h"

#include "engine/prefs/Prefs.h"

namespace game {

void UpgradeSo::SaveArmyUpgrade() const {
    engine::Prefs::SetInt(armyUpgrade, upgradeIndex.armyUpgradeIndex);
}

void UpgradeSo::SaveGearUpgrade() const {
    engine::Prefs::SetInt(gearUpgrade, upgradeIndex.gearUpgradeIndex);
}

void UpgradeSo::SaveCastleUpgrade() const {
    engine::Prefs::SetInt(castleUpgrade, upgradeIndex.castleUpgradeIndex);
}

}  // namespace game
