#pragma once
// The balance report's sums: every level result of the runs, grouped by series (difficulty
// and skill) and by level number or by layout.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/LevelResult.h"

namespace tools {

// What a group of level results adds up to.
struct FigureSum {
    int levels = 0;
    int wins = 0;
    long long volleys = 0;
    int mostVolleys = 0;
    double seconds = 0.0;
    long long coinsEarned = 0;
    long long priceSum = 0;  // over the levels that had an upgrade left to buy
    int priced = 0;
    long long archersLost = 0;

    void Add(const LevelResult& level);

    double WinPercent() const { return levels == 0 ? 0.0 : 100.0 * wins / levels; }
    double MeanVolleys() const { return Mean(static_cast<double>(volleys)); }
    double MeanSeconds() const { return Mean(seconds); }
    double MeanCoinsEarned() const { return Mean(static_cast<double>(coinsEarned)); }
    double MeanArchersLost() const { return Mean(static_cast<double>(archersLost)); }
    // None when no level of the group had an upgrade left.
    std::optional<double> MeanNextPrice() const;

private:
    double Mean(double total) const { return levels == 0 ? 0.0 : total / levels; }
};

class BalanceFigures {
public:
    explicit BalanceFigures(const std::vector<LevelResult>& results);

    // In the order the runs were planned; each series' name is SeriesName(run).
    const std::vector<std::string>& series() const { return series_; }
    int highestLevel() const { return highestLevel_; }
    // Layouts in the order they first come up, by level number.
    const std::vector<std::string>& layouts() const { return layouts_; }

    // Empty sums where a series has no such level or layout.
    FigureSum ByLevel(const std::string& series, int level) const;
    FigureSum ByLayout(const std::string& series, const std::string& layout) const;
    FigureSum Overall(const std::string& series) const;

private:
    static FigureSum Find(const std::map<std::pair<std::string, std::string>, FigureSum>& sums,
                          const std::string& series, const std::string& key);

    std::vector<std::string> series_;
    std::vector<std::string> layouts_;
    int highestLevel_ = 0;
    std::map<std::pair<std::string, std::string>, FigureSum> byLevel_;
    std::map<std::pair<std::string, std::string>, FigureSum> byLayout_;
    std::map<std::string, FigureSum> overall_;
};

}  // namespace tools
