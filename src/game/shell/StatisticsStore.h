#pragma once
// The statistics in the preference store, one key per figure under the prefix
// quellmoor_stat_, apart from the progress and the settings. Reads go through the store's
// guard: a value that is negative or not a whole number reads as 0, with one log line.
// Saving writes only the keys that do not hold their figure already (a damaged one is written
// again), since every key write is its own transaction.

#include <span>
#include <string_view>

#include "game/shell/StatisticsInfo.h"

namespace game {

struct StatisticsField {
    std::string_view key;  // the whole preference key
    int StatisticsInfo::*figure;
};

class StatisticsStore {
public:
    static constexpr std::string_view kKeyPrefix = "quellmoor_stat_";

    static std::span<const StatisticsField> Fields();
    static StatisticsInfo Load();
    static void Save(const StatisticsInfo& figures);
    // Adds `more` to what is stored.
    static void AddToStored(const StatisticsInfo& more);
};

}  // namespace game
