/*
 * Finds rows of the difficulty table, keeps the chosen index in the preferences and works out the
 * settings a row gives. Apply starts from the authored values each time, so switching difficulty
 * repeatedly does not pile up changes, as long as the authored objects are not the ones written
 * to.
 */
#include "game/match/DifficultySo.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"
#include "game/castle/EnemyPowerSo.h"

namespace game {
namespace {

// Scaled about the middle. At a scale of 1 the shift is exactly 0, so the bounds stay the
// authored floats to the bit.
void ScaleRange(float scale, float& low, float& high) {
    // For 10 to 50, a scale of 0.5 shifts by 10 and gives 20 to 40; 1.5 shifts by -10 and gives 0
    // to 60.
    const float shift = (1.0f - scale) * (high - low) * 0.5f;
    low += shift;
    high -= shift;
}

}  // namespace

std::optional<int> DifficultySo::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        if (difficulties[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

int DifficultySo::NormalIndex() const {
    return IndexOf(kNormal).value_or(0);
}

int DifficultySo::StoredIndex() const {
    if (!engine::Prefs::HasKey(settingKey)) {
        return NormalIndex();
    }
    return engine::Prefs::GetInt(
        settingKey, engine::IntRange::Index(difficulties.size()).Otherwise(NormalIndex()));
}

void DifficultySo::StoreIndex(int index) const {
    engine::Prefs::SetInt(settingKey, index);
}

void DifficultySo::Apply(int index, const InputTurnSettings& authoredTurns,
                         InputTurnSettings& turns, const EnemyPowerSo& authoredPower,
                         EnemyPowerSo& enemyPower) const {
    // at throws for an index outside the table, a negative one included since the cast makes it
    // huge, before any output is touched.
    const DifficultyInfo& row = difficulties.at(static_cast<std::size_t>(index));
    turns = authoredTurns;
    ScaleRange(row.angleSpreadScale, turns.minAngle, turns.maxAngle);
    ScaleRange(row.forceSpreadScale, turns.minThrowForce, turns.maxThrowForce);
    // Below a whole share, so that no draw turns the force round or to nothing.
    turns.aimedForceSpread = std::min(turns.aimedForceSpread * row.forceSpreadScale, 0.9f);
    turns.lateAimedForceSpread = std::min(turns.lateAimedForceSpread * row.forceSpreadScale, 0.9f);

    // An authored 3 with a change of -5 gives -2, raised to 1.
    enemyPower.startHealth =
        std::max(1, engine::math::SaturatingAdd(authoredPower.startHealth, row.startHealthChange));
    enemyPower.healthDivider = std::max(
        1, engine::math::SaturatingAdd(authoredPower.healthDivider, row.healthDividerChange));
    // No authored cap means no cap. Otherwise the floor is the start health just computed, so that
    // must be set first.
    enemyPower.maxHealth = authoredPower.maxHealth;
    if (authoredPower.maxHealth) {
        enemyPower.maxHealth =
            std::max(enemyPower.startHealth,
                     engine::math::SaturatingAdd(*authoredPower.maxHealth, row.maxHealthChange));
    }
}

}  // namespace game
