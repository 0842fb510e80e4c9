#pragma once
// The balance report's two files: results.csv, one row per level played, and report.html, a
// page with no scripts and nothing fetched, its charts inline SVG: per level number and per
// layout, the win rate, volleys, game seconds, coins earned against the next upgrade's price
// and the archers lost, one series per difficulty and skill, and the same figures in tables.

#include <string>
#include <vector>

#include "tools/balance/LevelResult.h"

namespace tools {

std::string ResultsCsv(const std::vector<LevelResult>& results);

// `command`: the command line that made the runs, shown at the top; `unfinished`: a line for
// each run that did not end with its summary, whose levels are missing.
std::string ReportHtml(const std::vector<LevelResult>& results, const std::string& command,
                       const std::vector<std::string>& unfinished = {});

}  // namespace tools
