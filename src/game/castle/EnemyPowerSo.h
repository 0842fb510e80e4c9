#pragma once
// The enemy archers' health: one more point every `healthDivider` levels the player has
// advanced, worked out on those levels and read back from the store on the ones between.

#include <string>

namespace game {

class LevelInformationSo;

class EnemyPowerSo {
public:
    int startHealth = 1;
    int healthDivider = 1;  // at least 1
    int currentHealth = 0;
    std::string currentHealthString;                         // key of currentHealth
    const LevelInformationSo* levelInformationSo = nullptr;  // names the level-count key

    void SetCurrentHealth();
};

}  // namespace game
