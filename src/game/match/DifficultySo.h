#pragma once
// The difficulty table (assets/config/difficulty.json): how each difficulty changes the
// enemy's aim ranges and health growth, and the setting key that stores the player's choice.
// Every row changes the authored values, so a row of scales 1 and changes 0 leaves them as
// they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/InputTurnSettings.h"

namespace game {

class EnemyPowerSo;

struct DifficultyInfo {
    std::string name;
    // The enemy's angle and force ranges widen or narrow about their middles by these.
    float angleSpreadScale = 1.0f;
    float forceSpreadScale = 1.0f;
    // Added to the authored health growth; the divider stays at least 1 and the cap (when
    // authored) at least the start health.
    int startHealthChange = 0;
    int healthDividerChange = 0;
    int maxHealthChange = 0;
};

class DifficultySo {
public:
    static constexpr std::string_view kNormal = "normal";

    std::string settingKey;  // preference-store key of the chosen difficulty
    std::vector<DifficultyInfo> difficulties;

    // The row named `name`, or none.
    std::optional<int> IndexOf(std::string_view name) const;
    // The stored choice; Normal when nothing (or something foreign) is stored.
    int StoredIndex() const;
    void StoreIndex(int index) const;

    // `turns` and `enemyPower` as the difficulty `index` makes them from the authored values.
    void Apply(int index, const InputTurnSettings& authoredTurns, InputTurnSettings& turns,
               const EnemyPowerSo& authoredPower, EnemyPowerSo& enemyPower) const;

private:
    int NormalIndex() const;
};

}  // namespace game
