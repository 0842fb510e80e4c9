/*
 * Turns the captured output of one autoplay run into level results. ReadAutoplaySummary takes the
 * last non-blank line, parses it as JSON and passes each entry of its level list to ReadLevel,
 * which stamps the run's plan on the result. Parse failures are found by testing the value, field
 * failures by catching the exceptions ReadLevel lets through, and both end as one message in
 * *error. SeriesName gives the label under which the report groups runs.
 */
#include "tools/balance/AutoplaySummary.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace tools {
namespace {

// Trailing line breaks are skipped first. For "log\n{}\n", end is 5 and start is 3, so two
// characters from index 4 are returned: "{}".
std::string LastLine(const std::string& output) {
    std::size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) {
        return "";
    }
    const std::size_t start = output.rfind('\n', end);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return output.substr(from, end + 1 - from);
}

// A missing key or a value of the wrong type throws, and the caller catches it. The price key must
// be present too: null means no upgrade was left, while an absent key is an error.
LevelResult ReadLevel(const nlohmann::json& entry, const BalanceRunPlan& run) {
    LevelResult level;
    level.run = run;
    level.level = entry.at("level").get<int>();
    level.layout = entry.at("layout").get<std::string>();
    level.won = entry.at("won").get<bool>();
    level.volleys = entry.at("volleys").get<int>();
    level.seconds = entry.at("game_seconds").get<double>();
    level.coinsEarned = entry.at("coins_earned").get<int>();
    const nlohmann::json& price = entry.at("next_upgrade_price");
    if (!price.is_null()) {
        level.nextUpgradePrice = price.get<int>();
    }
    level.archersLost = entry.at("archers_lost").get<int>();
    return level;
}

}  // namespace

// %g drops trailing zeros, so skill 1.0 gives "normal 1". Skills that agree in six significant
// digits share a name.
std::string SeriesName(const BalanceRunPlan& run) {
    char skill[32];
    std::snprintf(skill, sizeof(skill), "%g", run.skill);
    return run.difficulty + " " + skill;
}

std::optional<std::vector<LevelResult>> ReadAutoplaySummary(const std::string& output,
                                                            const BalanceRunPlan& run,
                                                            std::string* error) {
    // With exceptions off, bad or empty text gives a discarded value, which fails the is_object
    // test below.
    const nlohmann::json summary = nlohmann::json::parse(LastLine(output), nullptr, false);
    if (!summary.is_object() || !summary.contains("level_results") ||
        !summary["level_results"].is_array()) {
        *error = "no summary with level_results in the output";
        return std::nullopt;
    }
    std::vector<LevelResult> levels;
    // One unreadable entry drops the whole run, including the levels already read, so no run is
    // reported in part.
    try {
        for (const nlohmann::json& entry : summary["level_results"]) {
            levels.push_back(ReadLevel(entry, run));
        }
    } catch (const nlohmann::json::exception& failure) {
        *error = std::string("a level in level_results is not readable: ") + failure.what();
        return std::nullopt;
    }
    return levels;
}

}  // namespace tools
