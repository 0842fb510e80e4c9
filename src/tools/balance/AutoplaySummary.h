#pragma once
// Reads what `quellmoor autoplay --json` printed: its last line sums the run and lists each
// level in "level_results".

#include <optional>
#include <string>
#include <vector>

#include "tools/balance/LevelResult.h"

namespace tools {

// The levels of the run, or none with *error set (one line) when the output has no summary
// or the summary lacks a field.
std::optional<std::vector<LevelResult>> ReadAutoplaySummary(const std::string& output,
                                                            const BalanceRunPlan& run,
                                                            std::string* error);

}  // namespace tools
