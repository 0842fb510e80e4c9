/*
 * Moves the ten figures between StatisticsInfo and the preference store through one table of keys
 * and member pointers. Load, Save and the recorder's difference all walk that table, so a figure
 * left out of it is neither saved nor added up.
 */
#include "game/shell/StatisticsStore.h"

#include <array>

#include "engine/prefs/Prefs.h"

namespace game {
namespace {

constexpr std::array<StatisticsField, 10> kFields{{
    {"quellmoor_stat_levelsWon", &StatisticsInfo::levelsWon},
    {"quellmoor_stat_levelsLost", &StatisticsInfo::levelsLost},
    {"quellmoor_stat_volleys", &StatisticsInfo::volleys},
    {"quellmoor_stat_arrowsShot", &StatisticsInfo::arrowsShot},
    {"quellmoor_stat_hits", &StatisticsInfo::hits},
    {"quellmoor_stat_archersLost", &StatisticsInfo::archersLost},
    {"quellmoor_stat_archersKilled", &StatisticsInfo::archersKilled},
    {"quellmoor_stat_coinsEarned", &StatisticsInfo::coinsEarned},
    {"quellmoor_stat_bestLevel", &StatisticsInfo::bestLevel},
    {"quellmoor_stat_secondsPlayed", &StatisticsInfo::secondsPlayed},
}};

// The key already holds `value`, or is absent and `value` is 0, what an absent key reads as.
bool Holds(std::string_view key, int value) {
    // Looks at the raw entry: GetInt would turn a damaged value into 0, and a figure of 0 would
    // then never replace it.
    const engine::StoredValue stored = engine::Prefs::Store().Lookup(key);
    if (stored.type == engine::StoredValue::Type::Absent) {
        return value == 0;
    }
    return stored.type == engine::StoredValue::Type::Integer && stored.integer == value;
}

}  // namespace

std::span<const StatisticsField> StatisticsStore::Fields() {
    return kFields;
}

StatisticsInfo StatisticsStore::Load() {
    StatisticsInfo figures;
    for (const StatisticsField& field : kFields) {
        figures.*field.figure =
            engine::Prefs::GetInt(field.key, engine::IntRange::Count().Otherwise(0));
    }
    return figures;
}

void StatisticsStore::Save(const StatisticsInfo& figures) {
    for (const StatisticsField& field : kFields) {
        const int value = figures.*field.figure;
        if (!Holds(field.key, value)) {
            engine::Prefs::SetInt(field.key, value);
        }
    }
}

void StatisticsStore::AddToStored(const StatisticsInfo& more) {
    // Read, add, write back: 40 stored arrows and 10 more leave 50 under the key. A figure whose
    // sum is unchanged costs no write.
    StatisticsInfo figures = Load();
    figures.Add(more);
    Save(figures);
}

}  // namespace game
