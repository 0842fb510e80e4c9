#pragma once
// The enemy archers' health: one more point every `healthDivider` levels the player has
// advanced, worked out on those levels and read back from the store on the ones between, and
// never above `maxHealth` when the asset sets one.

#include <optional>
#include <string>

namespace game {

class LevelInformationSo;

class EnemyPowerSo {
public:
    int startHealth = 1;
    int healthDivider = 1;  // at least 1
    int currentHealth = 0;
    // A plain arrow takes one point while the upgrades end, so without a cap the late levels
    // grow longer for ever. Not set: no cap.
    std::optional<int> maxHealth;
    std::string currentHealthString;                         // key of currentHealth
    const LevelInformationSo* levelInformationSo = nullptr;  // names the level-count key

    void SetCurrentHealth();

private:
    int HeldToCap(int health) const;
};

}  // namespace game
