#pragma once
// One level as one autoplay run played it, with the run it came from.

#include <cstdint>
#include <optional>
#include <string>

namespace tools {

// What a run of the bot was asked to play.
struct BalanceRunPlan {
    std::string difficulty;  // easy, normal or hard
    double skill = 1.0;
    std::uint64_t seed = 1;
};

struct LevelResult {
    BalanceRunPlan run;
    int level = 0;
    std::string layout;
    bool won = false;
    int volleys = 0;
    double seconds = 0.0;  // game time
    int coinsEarned = 0;
    std::optional<int> nextUpgradePrice;  // none once every upgrade is at its top
    int archersLost = 0;
};

// "normal 0.5": the series a run belongs to in the report.
std::string SeriesName(const BalanceRunPlan& run);

}  // namespace tools
