/*
 * Adds up play statistics and derives the accuracy from them. Totals saturate when added, so a
 * very large sum stays at the limit instead of wrapping to a negative number.
 */
#include "game/shell/StatisticsInfo.h"

#include <algorithm>

#include "engine/core/Saturating.h"

namespace game {

int StatisticsInfo::AccuracyPercent() const {
    if (arrowsShot <= 0) {
        return 0;
    }
    // Hits past the arrows shot can only come from a store that someone edited.
    const long long percent = static_cast<long long>(std::max(hits, 0)) * 100 / arrowsShot;
    // The product is widened first, as hits times 100 can exceed an int. The division drops the
    // fraction: 2 hits of 3 give 66, while 5 of 4 give 125, cut to 100.
    return static_cast<int>(std::min(percent, 100LL));
}

void StatisticsInfo::Add(const StatisticsInfo& more) {
    using engine::math::SaturatingAdd;
    levelsWon = SaturatingAdd(levelsWon, more.levelsWon);
    levelsLost = SaturatingAdd(levelsLost, more.levelsLost);
    volleys = SaturatingAdd(volleys, more.volleys);
    arrowsShot = SaturatingAdd(arrowsShot, more.arrowsShot);
    hits = SaturatingAdd(hits, more.hits);
    archersLost = SaturatingAdd(archersLost, more.archersLost);
    archersKilled = SaturatingAdd(archersKilled, more.archersKilled);
    coinsEarned = SaturatingAdd(coinsEarned, more.coinsEarned);
    // A record, not a total: 7 and 4 give 7.
    bestLevel = std::max(bestLevel, more.bestLevel);
    secondsPlayed = SaturatingAdd(secondsPlayed, more.secondsPlayed);
}

bool StatisticsInfo::IsEmpty() const {
    return *this == StatisticsInfo{};
}

}  // namespace game
