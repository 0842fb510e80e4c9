// The balance report's sums, files and charts, from level results made up for the test.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tools/balance/AutoplaySummary.h"
#include "tools/balance/BalanceFigures.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/SvgChart.h"

namespace {

using tools::BalanceRunPlan;
using tools::LevelResult;

// Fills LevelResult by position, so the arguments have to stay in the order of its fields. A
// `price` of nullopt stands for a level with no next upgrade to buy.
LevelResult Level(BalanceRunPlan run, int number, const std::string& layout, bool won, int volleys,
                  double seconds, int coins, std::optional<int> price, int lost) {
    return {run, number, layout, won, volleys, seconds, coins, price, lost};
}

// Two series; level 1 lost once and played again by the first.
std::vector<LevelResult> Results() {
    // Difficulty and skill together name a series: these two become "easy 0.5" and "hard 1", with
    // no trailing zero.
    const BalanceRunPlan easy{"easy", 0.5, 1};
    const BalanceRunPlan hard{"hard", 1.0, 2};
    return {
        Level(easy, 1, "Meadow", false, 9, 40.0, 5, 60, 3),
        Level(easy, 1, "Meadow", true, 5, 20.0, 15, 60, 1),
        Level(easy, 2, "Twin Towers", true, 7, 30.0, 25, std::nullopt, 2),
        Level(hard, 1, "Meadow", true, 4, 10.0, 15, 90, 0),
    };
}

TEST(BalanceFiguresTest, SumsEachSeriesByLevelByLayoutAndOverall) {
    const tools::BalanceFigures figures(Results());
    EXPECT_EQ(figures.series(), (std::vector<std::string>{"easy 0.5", "hard 1"}));
    EXPECT_EQ(figures.layouts(), (std::vector<std::string>{"Meadow", "Twin Towers"}));
    EXPECT_EQ(figures.highestLevel(), 2);

    // Both attempts at level 1 count, the lost one included: volleys (9 + 5) / 2 = 7, seconds (40
    // + 20) / 2 = 30, coins (5 + 15) / 2 = 10, archers lost (3 + 1) / 2 = 2, and one win in two is
    // 50 percent.
    const tools::FigureSum first = figures.ByLevel("easy 0.5", 1);
    EXPECT_EQ(first.levels, 2);
    EXPECT_DOUBLE_EQ(first.WinPercent(), 50.0);
    EXPECT_DOUBLE_EQ(first.MeanVolleys(), 7.0);
    EXPECT_EQ(first.mostVolleys, 9);
    EXPECT_DOUBLE_EQ(first.MeanSeconds(), 30.0);
    EXPECT_DOUBLE_EQ(first.MeanCoinsEarned(), 10.0);
    EXPECT_DOUBLE_EQ(*first.MeanNextPrice(), 60.0);
    EXPECT_DOUBLE_EQ(first.MeanArchersLost(), 2.0);

    EXPECT_FALSE(figures.ByLevel("easy 0.5", 2).MeanNextPrice()) << "every upgrade at the top";
    // A pair with no results gives an empty sum, not an error.
    EXPECT_EQ(figures.ByLevel("hard 1", 2).levels, 0) << "a level the series never reached";
    EXPECT_EQ(figures.ByLayout("hard 1", "Meadow").wins, 1);
    const tools::FigureSum all = figures.Overall("easy 0.5");
    EXPECT_EQ(all.levels, 3);
    EXPECT_EQ(all.wins, 2);
    // 9 + 5 + 7 over the three results. The price mean divides 60 + 60 by the two results that
    // have one; dividing by three would give 40.
    EXPECT_EQ(all.volleys, 21);
    EXPECT_DOUBLE_EQ(*all.MeanNextPrice(), 60.0) << "the price is averaged where there is one";
}

TEST(BalanceReportTest, CsvHasOneRowPerLevelAndQuotesWhatNeedsIt) {
    std::vector<LevelResult> results = Results();
    // The comma and the quotes each call for quoting: the field is wrapped in quotes and the inner
    // ones are doubled.
    results[2].layout = "Towers, \"twin\"";
    const std::string csv = tools::ResultsCsv(results);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "difficulty,skill,seed,level,layout,won,volleys,game_seconds,coins_earned,"
              "next_upgrade_price,archers_lost");
    // The line ends on both sides pin the whole row: the win as 0 or 1 and the seconds with three
    // decimals.
    EXPECT_NE(csv.find("\neasy,0.5,1,1,Meadow,0,9,40.000,5,60,3\n"), std::string::npos) << csv;
    // The missing price leaves an empty field between two commas, so the later column keeps its
    // place.
    EXPECT_NE(csv.find("\neasy,0.5,1,2,\"Towers, \"\"twin\"\"\",1,7,30.000,25,,2\n"),
              std::string::npos)
        << csv;
    // One header and four results, the last row ended as well.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

TEST(BalanceReportTest, PageHasTheChartsAndTablesAndNothingOutsideIt) {
    const std::string html = tools::ReportHtml(Results(), "quellmoor balance <test>");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("quellmoor balance &lt;test&gt;"), std::string::npos);
    // No script and no src or href attribute, so the page loads nothing from elsewhere.
    EXPECT_EQ(std::regex_search(html, std::regex("<script|src=|href=")), false);
    // Five measures, by level and by layout.
    std::size_t charts = 0;
    // Each search starts one past the last hit; starting at the hit itself would find it for ever.
    for (auto at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
        ++charts;
    }
    EXPECT_EQ(charts, 10u);
    // The same sums as in the figures test, now with one decimal for means and percentages, while
    // the count of levels and the most volleys stay whole.
    EXPECT_NE(html.find("<tr data-level=\"1\" data-series=\"easy 0.5\"><td>1</td><td>easy "
                        "0.5</td><td>2</td><td>50.0</td><td>7.0</td><td>9</td><td>30.0</td><td>"
                        "10.0</td><td>60.0</td><td>2.0</td></tr>"),
              std::string::npos)
        << html;
    // Checks only the start of the row, up to the win percentage: one level played and won.
    EXPECT_NE(html.find("<tr data-layout=\"Twin Towers\" data-series=\"easy 0.5\"><td>Twin "
                        "Towers</td><td>easy 0.5</td><td>1</td><td>100.0</td>"),
              std::string::npos);
}

TEST(BalanceReportTest, PageNamesTheRunsThatDidNotFinish) {
    // Without a list of unfinished runs the section is left out altogether.
    EXPECT_EQ(tools::ReportHtml(Results(), "c").find("did not finish"), std::string::npos);
    // The angle brackets in the reason must come out escaped, as in the title.
    const std::string html =
        tools::ReportHtml(Results(), "c", {"the run at seed 5, skill 0, hard ended <stuck>"});
    EXPECT_NE(html.find("<h2>Runs that did not finish</h2>\n<ul class=\"unfinished\">\n<li>the "
                        "run at seed 5, skill 0, hard ended &lt;stuck&gt;</li>\n</ul>"),
              std::string::npos)
        << html.substr(0, 1000);
}

TEST(SvgChartTest, LinesBreakAtAMissingValueAndTheAxisCoversTheHighest) {
    tools::SvgChart chart("Volleys", "volleys", tools::SvgChart::Style::Lines);
    chart.SetCategories({"1", "2", "3", "4"});
    // The gap at the third category splits the series into two polylines, one through points 1 and
    // 2 and one holding point 4 alone.
    chart.Add({"a", {1.0, 2.0, std::nullopt, 37.0}, false, 0});
    const std::string svg = chart.Render();
    // The whole drawing is a single line of text.
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n'), 0);
    const std::regex polyline("<polyline[^>]*points=\"([^\"]*)\"");
    std::vector<std::string> lines;
    // The iterators keep pointers to the regex and into the text, so both are named variables that
    // outlast the loop.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline);
         it != std::sregex_iterator(); ++it) {
        lines.push_back((*it)[1]);
    }
    ASSERT_EQ(lines.size(), 2u) << svg;
    // Each point is written as "x,y", so the commas in the attribute count the points.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 2) << "points 1 and 2";
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 1) << "point 4 alone";
    EXPECT_NE(svg.find(">40</text>"), std::string::npos) << "a round top above 37";
    EXPECT_EQ(svg.find(">50</text>"), std::string::npos);
}

TEST(SvgChartTest, BarsOneForEachValueAndEscapedNames) {
    tools::SvgChart chart("By layout", "%", tools::SvgChart::Style::Bars);
    chart.SetCategories({"A & B", "C"});
    chart.Add({"x<1", {50.0, 100.0}, false, 0});
    // The missing value draws no bar, so the two series give 2 + 1 = 3.
    chart.Add({"y", {std::nullopt, 20.0}, true, 1});
    const std::string svg = chart.Render();
    // Counts just the rectangles whose first attribute is x.
    const std::regex bar("<rect x=");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(svg.begin(), svg.end(), bar), std::sregex_iterator()),
        3);
    EXPECT_NE(svg.find("A &amp; B"), std::string::npos);
    EXPECT_NE(svg.find("x&lt;1"), std::string::npos);
}

TEST(AutoplaySummaryTest, ReadsTheLevelsOfTheLastLineOrSaysWhatIsMissing) {
    const BalanceRunPlan run{"normal", 1.0, 3};
    // A progress line comes before the JSON, and the reader has to pass over it and the final line
    // end.
    const std::string good =
        "level 1  Meadow  win\n{\"levels\":1,\"level_results\":[{\"level\":1,\"layout\":"
        "\"Meadow\",\"won\":true,\"volleys\":5,\"game_seconds\":18.5,\"coins_earned\":15,"
        "\"archers_lost\":1,\"next_upgrade_price\":null}]}\n";
    std::string error;
    const auto levels = tools::ReadAutoplaySummary(good, run, &error);
    ASSERT_TRUE(levels) << error;
    ASSERT_EQ(levels->size(), 1u);
    EXPECT_EQ((*levels)[0].layout, "Meadow");
    // The summary carries no seed; it comes from the plan handed in.
    EXPECT_EQ((*levels)[0].run.seed, 3u);
    EXPECT_DOUBLE_EQ((*levels)[0].seconds, 18.5);
    // A JSON null becomes an empty optional, not a price of zero.
    EXPECT_FALSE((*levels)[0].nextUpgradePrice);

    // The first three have no level results to read: no text, no JSON, and JSON without the list.
    // The last two have the list, but with fields absent or a level number given as text.
    const struct {
        const char* output;
        const char* says;
    } bad[] = {
        {"", "no summary"},
        {"level 1  Meadow  win\n", "no summary"},
        {"{\"levels\":1}\n", "no summary"},
        {"{\"level_results\":[{\"level\":1}]}\n", "not readable"},
        {"{\"level_results\":[{\"level\":\"one\",\"layout\":\"M\",\"won\":true,\"volleys\":1,"
         "\"game_seconds\":1,\"coins_earned\":1,\"archers_lost\":0,\"next_upgrade_price\":1}]}",
         "not readable"},
    };
    for (const auto& c : bad) {
        std::string why;
        EXPECT_FALSE(tools::ReadAutoplaySummary(c.output, run, &why)) << c.output;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // The reason must stay on one line whatever the output held.
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

}  // namespace
