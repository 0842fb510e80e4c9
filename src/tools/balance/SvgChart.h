#pragma once
// A small SVG writer for the balance report: one chart with labelled axes and a legend, its
// series drawn as lines over numbered x values or as grouped bars over named categories. A
// missing value leaves a gap.

#include <optional>
#include <string>
#include <vector>

namespace tools {

struct ChartSeries {
    std::string name;
    std::vector<std::optional<double>> values;  // one per x
    bool dashed = false;
    int colour = 0;  // index into the chart's palette
};

class SvgChart {
public:
    enum class Style { Lines, Bars };

    SvgChart(std::string title, std::string yLabel, Style style)
        : title_(std::move(title)), yLabel_(std::move(yLabel)), style_(style) {}

    // The x labels, one per value of each series.
    void SetCategories(std::vector<std::string> categories) { categories_ = std::move(categories); }
    void SetXLabel(std::string label) { xLabel_ = std::move(label); }
    // The y axis starts at 0 and reaches at least this.
    void SetLeastTop(double top) { leastTop_ = top; }
    void Add(ChartSeries series) { series_.push_back(std::move(series)); }

    // The <svg> element, with no references outside it.
    std::string Render() const;

    static constexpr int kWidth = 900;
    static constexpr int kHeight = 340;

private:
    double Top() const;
    void DrawAxes(std::string& svg, double top) const;
    void DrawLines(std::string& svg, double top) const;
    void DrawBars(std::string& svg, double top) const;
    void DrawLegend(std::string& svg) const;
    double X(std::size_t index) const;
    double Y(double value, double top) const;

    std::string title_;
    std::string yLabel_;
    std::string xLabel_;
    Style style_;
    std::vector<std::string> categories_;
    std::vector<ChartSeries> series_;
    double leastTop_ = 0.0;
};

// "&amp;" for "&" and so on: text safe inside an element or an attribute.
std::string EscapeXml(const std::string& text);

}  // namespace tools
