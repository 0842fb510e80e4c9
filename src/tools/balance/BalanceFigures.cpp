/*
 * Groups level results into running sums that the report reads back by series and by level number
 * or layout. The constructor does all the adding; after it the object is only read. Lookups return
 * copies, and a group with no results comes back as a zero sum, which callers can tell by its
 * level count of 0.
 */
#include "tools/balance/BalanceFigures.h"

#include <algorithm>

namespace tools {

// levels and priced are counted apart because a level without a next price must not weigh on the
// price mean.
void FigureSum::Add(const LevelResult& level) {
    ++levels;
    wins += level.won ? 1 : 0;
    volleys += level.volleys;
    mostVolleys = std::max(mostVolleys, level.volleys);
    seconds += level.seconds;
    coinsEarned += level.coinsEarned;
    if (level.nextUpgradePrice) {
        priceSum += *level.nextUpgradePrice;
        ++priced;
    }
    archersLost += level.archersLost;
}

// Prices of 100, none and 200 give 300 / 2 = 150; dividing by all three levels would give 100.
std::optional<double> FigureSum::MeanNextPrice() const {
    if (priced == 0) {
        return std::nullopt;
    }
    return static_cast<double>(priceSum) / priced;
}

BalanceFigures::BalanceFigures(const std::vector<LevelResult>& results) {
    std::vector<const LevelResult*> byNumber;
    for (const LevelResult& level : results) {
        const std::string series = SeriesName(level.run);
        // A linear search keeps the series in order of first appearance, which the keys of a map
        // would not.
        if (std::find(series_.begin(), series_.end(), series) == series_.end()) {
            series_.push_back(series);
        }
        highestLevel_ = std::max(highestLevel_, level.level);
        // The level number is stored as text so that both maps have one type and share Find. Its
        // text order, "10" before "2", does no harm, as the maps are only looked up by key.
        byLevel_[{series, std::to_string(level.level)}].Add(level);
        byLayout_[{series, level.layout}].Add(level);
        overall_[series].Add(level);
        // These pointers refer to the caller's vector and are used only within the constructor.
        byNumber.push_back(&level);
    }
    // Stable, so results of the same level keep their run order. If one run plays A then B and the
    // next C then A, the sorted layouts are A, C, B, A and the list becomes A, C, B.
    std::stable_sort(
        byNumber.begin(), byNumber.end(),
        [](const LevelResult* a, const LevelResult* b) { return a->level < b->level; });
    for (const LevelResult* level : byNumber) {
        if (std::find(layouts_.begin(), layouts_.end(), level->layout) == layouts_.end()) {
            layouts_.push_back(level->layout);
        }
    }
}

// Uses find because operator[] would insert missing groups and cannot be called on a const map.
FigureSum BalanceFigures::Find(const std::map<std::pair<std::string, std::string>, FigureSum>& sums,
                               const std::string& series, const std::string& key) {
    const auto found = sums.find({series, key});
    return found == sums.end() ? FigureSum{} : found->second;
}

FigureSum BalanceFigures::ByLevel(const std::string& series, int level) const {
    return Find(byLevel_, series, std::to_string(level));
}

FigureSum BalanceFigures::ByLayout(const std::string& series, const std::string& layout) const {
    return Find(byLayout_, series, layout);
}

FigureSum BalanceFigures::Overall(const std::string& series) const {
    const auto found = overall_.find(series);
    return found == overall_.end() ? FigureSum{} : found->second;
}

}  // namespace tools
