/*
 * Formats a set of figures as the texts the page shows. One table of element names serves both
 * Lines, which pairs every name with its value, and NeededParts, which asks for a text under the
 * same names, so the two cannot drift apart.
 */
#include "game/shell/StatisticsPage.h"

#include <cstdio>

namespace game {
namespace {

constexpr std::string_view kNeededBy = "the Statistics page";

// The page's elements, in the order the page lists them.
constexpr const char* kElements[] = {
    "StatisticLevelsWon",   "StatisticLevelsLost",  "StatisticBestLevel",  "StatisticVolleys",
    "StatisticArrowsShot",  "StatisticHits",        "StatisticAccuracy",   "StatisticArchersKilled",
    "StatisticArchersLost", "StatisticCoinsEarned", "StatisticTimePlayed",
};

}  // namespace

std::vector<StatisticsLine> StatisticsPage::Lines(const StatisticsInfo& figures) {
    const auto number = [](int value) { return std::to_string(value); };
    // The rows take their names by index, so a name moved or inserted in kElements needs the same
    // change here. With no level won yet the best level shows as "-", not 0.
    return {
        {kElements[0], number(figures.levelsWon)},
        {kElements[1], number(figures.levelsLost)},
        {kElements[2], figures.bestLevel > 0 ? number(figures.bestLevel) : "-"},
        {kElements[3], number(figures.volleys)},
        {kElements[4], number(figures.arrowsShot)},
        {kElements[5], number(figures.hits)},
        {kElements[6], number(figures.AccuracyPercent()) + " %"},
        {kElements[7], number(figures.archersKilled)},
        {kElements[8], number(figures.archersLost)},
        {kElements[9], number(figures.coinsEarned)},
        {kElements[10], TimeText(figures.secondsPlayed)},
    };
}

std::vector<UiNeededPart> StatisticsPage::NeededParts() {
    std::vector<UiNeededPart> parts;
    for (const char* element : kElements) {
        parts.push_back({element, UiPart::Text, kNeededBy});
    }
    return parts;
}

std::string StatisticsPage::TimeText(int seconds) {
    const int whole = seconds < 0 ? 0 : seconds;
    char text[32];
    // 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05". Hours are not
    // padded and run on past 24.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace game
