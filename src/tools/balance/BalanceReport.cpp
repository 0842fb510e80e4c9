/*
 * Writes the level results out twice, as CSV rows and as one HTML page. The CSV takes the results
 * as they are, while the page first sums them through BalanceFigures. Measures lists what is
 * charted, and Chart draws one measure over either level numbers or layouts, with a callback that
 * finds the sum for a series and a category index. The tables read the same sums through TableRow.
 * Text that comes from the caller or the results is escaped on its way into the page, by EscapeXml
 * here or by being handed to SvgChart as a label.
 */
#include "tools/balance/BalanceReport.h"

#include <cstdio>
#include <functional>

#include "tools/balance/BalanceFigures.h"
#include "tools/balance/SvgChart.h"

namespace tools {
namespace {

// One decimal for table cells: 12.34 becomes "12.3".
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

// Shortest form for the CSV's skill column: 0.5 stays "0.5" and 1.0 becomes "1", matching the
// skill in the series names.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A CSV field: quoted when it holds a comma or a quote.
std::string Field(const std::string& text) {
    // A line break calls for quotes as well, since a bare one would end the row.
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted field is written twice, so a"b becomes "a""b".
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

using Figure = std::function<std::optional<double>(const FigureSum&)>;

// A figure returns none where a group has nothing to show. An empty dashed function tests false,
// which is how Chart knows there is no second line. leastTop stays 0 unless the measure sets it.
struct Measure {
    const char* title;
    const char* unit;
    Figure figure;
    Figure dashed;  // a second figure drawn dashed beside it, or none
    double leastTop = 0.0;
};

std::vector<Measure> Measures() {
    const auto present = [](const FigureSum& sum) { return sum.levels > 0; };
    // The means return 0 for a group without levels. This wrapper turns that case into none, so a
    // level nobody played is not plotted as a real zero. It captures by value because the
    // functions it returns outlive this call.
    auto of = [present](double (FigureSum::*mean)() const) -> Figure {
        return [present, mean](const FigureSum& sum) -> std::optional<double> {
            if (!present(sum)) {
                return std::nullopt;
            }
            return (sum.*mean)();
        };
    };
    // Only the win rate sets a least top, 100. The price needs no wrapper, since MeanNextPrice
    // already returns none when no level had a price.
    return {
        {"Win rate", "%", of(&FigureSum::WinPercent), nullptr, 100.0},
        {"Volleys", "volleys a level (mean)", of(&FigureSum::MeanVolleys), nullptr},
        {"Game seconds", "seconds a level (mean)", of(&FigureSum::MeanSeconds), nullptr},
        {"Coins earned (solid) against the next upgrade's price (dashed)", "coins (mean)",
         of(&FigureSum::MeanCoinsEarned), [](const FigureSum& sum) { return sum.MeanNextPrice(); }},
        {"Archers lost", "player's archers lost a level (mean)", of(&FigureSum::MeanArchersLost),
         nullptr},
    };
}

// One chart of one measure over the x values the key function lists.
template <class Sum>
std::string Chart(const BalanceFigures& figures, const Measure& measure,
                  const std::vector<std::string>& categories, const std::string& xLabel,
                  SvgChart::Style style, const Sum& sumOf) {
    // sumOf receives an index into categories, so the list and the callback passed in must agree
    // on what stands at each position.
    SvgChart chart(measure.title, measure.unit, style);
    chart.SetCategories(categories);
    chart.SetXLabel(xLabel);
    chart.SetLeastTop(measure.leastTop);
    int colour = 0;
    for (const std::string& series : figures.series()) {
        // Both lines of a series get the same colour number, which ties a price to its coins. The
        // number goes up once per series, not once per line.
        ChartSeries solid{series, {}, false, colour};
        ChartSeries dashed{series + " price", {}, true, colour};
        for (std::size_t i = 0; i < categories.size(); ++i) {
            const FigureSum sum = sumOf(series, i);
            solid.values.push_back(measure.figure(sum));
            if (measure.dashed) {
                dashed.values.push_back(measure.dashed(sum));
            }
        }
        chart.Add(std::move(solid));
        if (measure.dashed) {
            chart.Add(std::move(dashed));
        }
        ++colour;
    }
    return chart.Render();
}

// Opens a table that the caller has to close. The ten columns must keep the order of the cells in
// TableRow.
std::string TableHeader(const char* first) {
    return std::string("<table><tr><th>") + first +
           "</th><th>series</th><th>levels</th><th>win %</th><th>volleys</th><th>most "
           "volleys</th><th>game s</th><th>coins earned</th><th>next upgrade</th><th>archers "
           "lost</th></tr>\n";
}

// kind becomes part of an attribute name, as in data-level="3", and is not escaped, so it must be
// a plain word; key and series are escaped. A group with no price shows "-", to keep it apart from
// a price of 0.
std::string TableRow(const std::string& kind, const std::string& key, const std::string& series,
                     const FigureSum& sum) {
    const std::optional<double> price = sum.MeanNextPrice();
    return "<tr data-" + kind + "=\"" + EscapeXml(key) + "\" data-series=\"" + EscapeXml(series) +
           "\"><td>" + EscapeXml(key) + "</td><td>" + EscapeXml(series) + "</td><td>" +
           std::to_string(sum.levels) + "</td><td>" + Fixed(sum.WinPercent()) + "</td><td>" +
           Fixed(sum.MeanVolleys()) + "</td><td>" + std::to_string(sum.mostVolleys) + "</td><td>" +
           Fixed(sum.MeanSeconds()) + "</td><td>" + Fixed(sum.MeanCoinsEarned()) + "</td><td>" +
           (price ? Fixed(*price) : std::string("-")) + "</td><td>" + Fixed(sum.MeanArchersLost()) +
           "</td></tr>\n";
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222}"
    "table{border-collapse:collapse;margin:8px 0 24px}"
    "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right;font-size:12px}"
    "th{background:#f3f3f3}figure{margin:0 0 16px}";

}  // namespace

// Rows keep the order of results, and the fields must follow the header's order. A level with no
// upgrade left has an empty price field, so its row still has eleven fields:
// normal,0.5,1,3,ring,1,4,61.500,20,,0.
std::string ResultsCsv(const std::vector<LevelResult>& results) {
    std::string csv =
        "difficulty,skill,seed,level,layout,won,volleys,game_seconds,coins_earned,"
        "next_upgrade_price,archers_lost\n";
    for (const LevelResult& level : results) {
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.3f", level.seconds);
        csv += Field(level.run.difficulty) + "," + Short(level.run.skill) + "," +
               std::to_string(level.run.seed) + "," + std::to_string(level.level) + "," +
               Field(level.layout) + "," + (level.won ? "1" : "0") + "," +
               std::to_string(level.volleys) + "," + seconds + "," +
               std::to_string(level.coinsEarned) + "," +
               (level.nextUpgradePrice ? std::to_string(*level.nextUpgradePrice) : "") + "," +
               std::to_string(level.archersLost) + "\n";
    }
    return csv;
}

std::string ReportHtml(const std::vector<LevelResult>& results, const std::string& command,
                       const std::vector<std::string>& unfinished) {
    const BalanceFigures figures(results);
    // Every number from 1 to the highest is listed, even one with no results, because the lookup
    // below works out the level from the position.
    std::vector<std::string> levels;
    for (int level = 1; level <= figures.highestLevel(); ++level) {
        levels.push_back(std::to_string(level));
    }
    // Positions count from 0 and levels from 1, so position 0 asks for level 1.
    const auto byLevel = [&figures](const std::string& series, std::size_t i) {
        return figures.ByLevel(series, static_cast<int>(i) + 1);
    };
    // Valid only with figures.layouts() as the category list, since the index goes straight into
    // it.
    const auto byLayout = [&figures](const std::string& series, std::size_t i) {
        return figures.ByLayout(series, figures.layouts()[i]);
    };
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quellmoor balance "
        "report</title><style>" +
        std::string(kStyle) + "</style></head><body>\n<h1>Quellmoor balance report</h1>\n<p>" +
        EscapeXml(command) + "<br>" + std::to_string(results.size()) + " levels played.</p>\n";
    if (!unfinished.empty()) {
        html += "<h2>Runs that did not finish</h2>\n<ul class=\"unfinished\">\n";
        for (const std::string& line : unfinished) {
            html += "<li>" + EscapeXml(line) + "</li>\n";
        }
        html += "</ul>\n";
    }
    // One row for each series, with "all" as both kind and key because these sums are not split
    // any further.
    html += "<h2>Each series over all its levels</h2>\n" + TableHeader("all");
    for (const std::string& series : figures.series()) {
        html += TableRow("all", "all", series, figures.Overall(series));
    }
    html += "</table>\n<h2>By level number</h2>\n";
    // Measures is called afresh for each of the two chart sections, so both show the same measures
    // in the same order.
    for (const Measure& measure : Measures()) {
        html += "<figure>" +
                Chart(figures, measure, levels, "level", SvgChart::Style::Lines, byLevel) +
                "</figure>\n";
    }
    html += "<h2>By layout</h2>\n";
    for (const Measure& measure : Measures()) {
        html +=
            "<figure>" +
            Chart(figures, measure, figures.layouts(), "layout", SvgChart::Style::Bars, byLayout) +
            "</figure>\n";
    }
    // Series vary fastest, which puts the rows to compare at one level next to each other. A
    // series that never reached a level still gets a row, with 0 levels, zero figures and "-" for
    // the price.
    html += "<h2>Figures by level number</h2>\n" + TableHeader("level");
    for (int level = 1; level <= figures.highestLevel(); ++level) {
        for (const std::string& series : figures.series()) {
            html +=
                TableRow("level", std::to_string(level), series, figures.ByLevel(series, level));
        }
    }
    html += "</table>\n<h2>Figures by layout</h2>\n" + TableHeader("layout");
    // Layouts come in the order the charts use, by the level at which they first appear.
    for (const std::string& layout : figures.layouts()) {
        for (const std::string& series : figures.series()) {
            html += TableRow("layout", layout, series, figures.ByLayout(series, layout));
        }
    }
    html += "</table>\n</body></html>\n";
    return html;
}

}  // namespace tools
