/*
 * Turns the stored series into one SVG string, appended element by element, so that what comes
 * later paints over what came earlier. Render first settles the top of the y axis from the data,
 * then hands that same value to the axes and to the lines or bars, which keeps grid and data on
 * one scale. X and Y map a category index and a value to pixels for all of them, inside fixed
 * margins.
 */
#include "tools/balance/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools {
namespace {

// Pixels kept free around the plot. In a 900 by 340 picture they leave 640 by 260 for the data,
// from x 60 to 700 and y 30 to 290.
constexpr double kLeft = 60.0;
constexpr double kRight = 200.0;  // room for the legend
constexpr double kTopMargin = 30.0;
constexpr double kBottom = 50.0;
constexpr int kTicks = 5;

constexpr const char* kPalette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

const char* Colour(int index) {
    // Wraps at both ends: 10 gives entry 0 again, and -1, whose remainder is -1, becomes 9 once
    // the size is added.
    return kPalette[((index % kPaletteSize) + kPaletteSize) % kPaletteSize];
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

// A round step for the axis: 1, 2 or 5 times a power of ten.
double NiceStep(double top) {
    // With top 37 raw is 7.4 and power 1; 1, 2 and 5 all fall short, so the step is 10. top must
    // be above zero, because the logarithm has no finite value at 0.
    const double raw = top / kTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

std::string TickLabel(double value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so a summed tick such as
    // 0.6000000000000001 prints as 0.6.
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

}  // namespace

// Works on single bytes, which leaves UTF-8 text whole: the bytes of its longer characters never
// equal these four. Attribute text must stand between double quotes, as a single quote passes
// unchanged.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

double SvgChart::Top() const {
    double top = leastTop_;
    for (const ChartSeries& series : series_) {
        for (const std::optional<double>& value : series.values) {
            if (value && std::isfinite(*value)) {
                top = std::max(top, *value);
            }
        }
    }
    // No data, or nothing above zero: the axis still needs a positive top, since Y divides by it
    // and NiceStep takes its logarithm.
    if (top <= 0.0) {
        return 1.0;
    }
    const double step = NiceStep(top);
    // 37 with step 10 becomes 40. The rounded top is still at most five steps high, so NiceStep
    // gives the same step for it and DrawAxes can work it out anew.
    return std::ceil(top / step) * step;
}

double SvgChart::X(std::size_t index) const {
    const double width = kWidth - kLeft - kRight;
    // At least one slot, so that a chart without categories does not divide by zero. With 4
    // categories a slot is 160 wide, and index 0 lands in its middle, at 60 + 80 = 140.
    const std::size_t count = std::max<std::size_t>(categories_.size(), 1);
    return kLeft + width * (static_cast<double>(index) + 0.5) / static_cast<double>(count);
}

double SvgChart::Y(double value, double top) const {
    const double height = kHeight - kTopMargin - kBottom;
    // SVG counts y downward, hence the subtraction: value 0 lands at 290, half of top at 160 and
    // top itself at 30.
    return kTopMargin + height * (1.0 - value / top);
}

void SvgChart::DrawAxes(std::string& svg, double top) const {
    const double bottom = Y(0.0, top);
    const double right = kWidth - kRight;
    const double step = NiceStep(top);
    // Adding the step over and over gathers rounding error; the hundredth of a step lets the tick
    // at top through all the same.
    for (double tick = 0.0; tick <= top + step * 0.01; tick += step) {
        const std::string y = Number(Y(tick, top));
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + y + "\" x2=\"" + Number(right) +
               "\" y2=\"" + y + "\" stroke=\"#ddd\"/>";
        svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + y +
               "\" text-anchor=\"end\" dominant-baseline=\"middle\" font-size=\"11\">" +
               TickLabel(tick) + "</text>";
    }
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(bottom) + "\" x2=\"" +
           Number(right) + "\" y2=\"" + Number(bottom) + "\" stroke=\"#333\"/>";
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(kTopMargin) + "\" x2=\"" +
           Number(kLeft) + "\" y2=\"" + Number(bottom) + "\" stroke=\"#333\"/>";
    // Every label when they fit, else about twenty of them.
    const std::size_t every = std::max<std::size_t>(1, (categories_.size() + 19) / 20);
    for (std::size_t i = 0; i < categories_.size(); i += every) {
        svg += "<text x=\"" + Number(X(i)) + "\" y=\"" + Number(bottom + 14) +
               "\" text-anchor=\"middle\" font-size=\"10\">" + EscapeXml(categories_[i]) +
               "</text>";
    }
    svg += "<text x=\"" + Number((kLeft + right) / 2) + "\" y=\"" + Number(kHeight - 10.0) +
           "\" text-anchor=\"middle\" font-size=\"12\">" + EscapeXml(xLabel_) + "</text>";
    svg += "<text x=\"14\" y=\"" + Number((kTopMargin + bottom) / 2) +
           "\" text-anchor=\"middle\" font-size=\"12\" transform=\"rotate(-90 14 " +
           Number((kTopMargin + bottom) / 2) + ")\">" + EscapeXml(yLabel_) + "</text>";
}

void SvgChart::DrawLines(std::string& svg, double top) const {
    for (const ChartSeries& series : series_) {
        std::string points;
        // Closes the run gathered so far as one polyline. A missing value calls it, so the line
        // breaks there instead of bridging the gap, and the call after the loop writes the last
        // run.
        auto flush = [&] {
            if (!points.empty()) {
                svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" +
                       std::string(Colour(series.colour)) + "\"" +
                       (series.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + points +
                       "\"/>";
                points.clear();
            }
        };
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            if (!series.values[i]) {
                flush();
                continue;
            }
            points += (points.empty() ? "" : " ") + Number(X(i)) + "," +
                      Number(Y(*series.values[i], top));
        }
        flush();
    }
}

void SvgChart::DrawBars(std::string& svg, double top) const {
    const double width = kWidth - kLeft - kRight;
    const std::size_t count = std::max<std::size_t>(categories_.size(), 1);
    const double slot = width / static_cast<double>(count);
    // A group fills 80 percent of its slot. With 4 categories and 2 series a slot is 160 and a bar
    // 64, so the first group runs from 76 to 204, centred on X(0) = 140.
    const double bar = slot * 0.8 / static_cast<double>(std::max<std::size_t>(series_.size(), 1));
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const ChartSeries& series = series_[s];
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            if (!series.values[i]) {
                continue;
            }
            const double x = X(i) - slot * 0.4 + bar * static_cast<double>(s);
            const double y = Y(*series.values[i], top);
            svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(bar) +
                   "\" height=\"" + Number(Y(0.0, top) - y) + "\" fill=\"" + Colour(series.colour) +
                   "\"" + (series.dashed ? " fill-opacity=\"0.4\"" : "") + "/>";
        }
    }
}

void SvgChart::DrawLegend(std::string& svg) const {
    const double x = kWidth - kRight + 16;
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const ChartSeries& series = series_[s];
        const double y = kTopMargin + 16.0 * static_cast<double>(s);
        svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(y) + "\" x2=\"" + Number(x + 22) +
               "\" y2=\"" + Number(y) + "\" stroke-width=\"3\" stroke=\"" + Colour(series.colour) +
               "\"" + (series.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>";
        svg += "<text x=\"" + Number(x + 28) + "\" y=\"" + Number(y) +
               "\" dominant-baseline=\"middle\" font-size=\"11\">" + EscapeXml(series.name) +
               "</text>";
    }
}

std::string SvgChart::Render() const {
    const double top = Top();
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                      "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
                      "\" font-family=\"sans-serif\">";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>";
    svg += "<text x=\"" + Number(kLeft) + "\" y=\"18\" font-size=\"14\" font-weight=\"bold\">" +
           EscapeXml(title_) + "</text>";
    DrawAxes(svg, top);
    if (style_ == Style::Lines) {
        DrawLines(svg, top);
    } else {
        DrawBars(svg, top);
    }
    DrawLegend(svg);
    svg += "</svg>";
    return svg;
}

}  // namespace tools
