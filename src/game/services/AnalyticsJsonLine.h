#pragma once
// One line of the JSON Lines event logs that stand in for the outside analytics services:
//   {"time":"2026-05-01T12:00:00.250Z","event":"level_start","params":{"level_number":3}}
//   {"time":...,"event":"fb_mobile_initiated_checkout","value":4.99,"params":{...}}
//   {"time":...,"purchase":4.99,"currency":"USD","params":{...}}
// Members and parameters keep their order; the line ends with "\n". Text that is not UTF-8
// is written with U+FFFD in place of the bad bytes rather than refused.

#include <chrono>
#include <optional>
#include <string>

#include "game/services/AnalyticsParameters.h"

namespace game {

class AnalyticsJsonLine {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    AnalyticsJsonLine() = delete;

    static std::string Event(TimePoint time, const std::string& eventName,
                             std::optional<float> value, const AnalyticsParameters& parameters);
    static std::string Purchase(TimePoint time, float amount, const std::string& currency,
                                const AnalyticsParameters& parameters);

    // ISO 8601 in UTC with milliseconds.
    static std::string Timestamp(TimePoint time);
    // The double that prints as the float's shortest decimal form (4.99f as 4.99, not
    // 4.989999771118164).
    static double ShortestDouble(float value);
};

}  // namespace game
