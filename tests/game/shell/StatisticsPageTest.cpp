// The Statistics page's figures as the player reads them.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/shell/StatisticsPage.h"

namespace {

using game::StatisticsPage;

TEST(StatisticsPageTest, TimePlayedReadsAsHoursMinutesAndSeconds) {
    // Hours are neither padded nor wrapped into days, while minutes and seconds take two digits:
    // 43500 s is 12 h and 300 s, so "12:05:00". INT_MAX is 596523 full hours with 847 s left,
    // which gives 14:07.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0:00:00"},
        {59, "0:00:59"},
        {60, "0:01:00"},
        {3599, "0:59:59"},
        {3600, "1:00:00"},
        {43500, "12:05:00"},
        {-5, "0:00:00"},  // an edited store
        {INT_MAX, "596523:14:07"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StatisticsPage::TimeText(seconds), text) << seconds;
    }
}

TEST(StatisticsPageTest, EveryFigureHasItsElementAndReadsAsTheStoreHasIt) {
    // All ten figures differ, so a line that reads the wrong field shows a wrong number.
    game::StatisticsInfo figures;
    figures.levelsWon = 12;
    figures.levelsLost = 3;
    figures.volleys = 40;
    figures.arrowsShot = 150;
    // With the 150 arrows above this gives the accuracy, which has no field of its own: 93 * 100 /
    // 150 = 62.
    figures.hits = 93;
    figures.archersLost = 9;
    figures.archersKilled = 61;
    figures.coinsEarned = 305;
    figures.bestLevel = 13;
    // 12 * 60 + 34, so the time reads "0:12:34".
    figures.secondsPlayed = 754;
    // The order counts, as the lines are compared with these rows by index.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"StatisticLevelsWon", "12"},       {"StatisticLevelsLost", "3"},
        {"StatisticBestLevel", "13"},       {"StatisticVolleys", "40"},
        {"StatisticArrowsShot", "150"},     {"StatisticHits", "93"},
        {"StatisticAccuracy", "62 %"},      {"StatisticArchersKilled", "61"},
        {"StatisticArchersLost", "9"},      {"StatisticCoinsEarned", "305"},
        {"StatisticTimePlayed", "0:12:34"},
    };
    const std::vector<game::StatisticsLine> lines = StatisticsPage::Lines(figures);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].element, expected[i].first);
        EXPECT_EQ(lines[i].value, expected[i].second) << expected[i].first;
    }
    const std::vector<game::UiNeededPart> needed = StatisticsPage::NeededParts();
    ASSERT_EQ(needed.size(), lines.size()) << "the page needs an element for every figure";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // NeededParts has to keep the same order as Lines for this comparison to hold.
        EXPECT_EQ(needed[i].element, lines[i].element);
        EXPECT_EQ(needed[i].part, game::UiPart::Text);
    }
}

TEST(StatisticsPageTest, AFirstRunShowsNoBestLevelAndNoAccuracy) {
    const std::vector<game::StatisticsLine> lines = StatisticsPage::Lines({});
    // An element missing from the lines would go unnoticed here; the test above pins the full
    // list.
    for (const game::StatisticsLine& line : lines) {
        if (line.element == "StatisticBestLevel") {
            EXPECT_EQ(line.value, "-");
        } else if (line.element == "StatisticAccuracy") {
            // With no arrows shot there is nothing to divide by, and the percentage is 0 rather
            // than a dash.
            EXPECT_EQ(line.value, "0 %");
        } else if (line.element == "StatisticTimePlayed") {
            EXPECT_EQ(line.value, "0:00:00");
        } else {
            EXPECT_EQ(line.value, "0") << line.element;
        }
    }
}

}  // namespace
