/*
 * Builds one log line per event or purchase. Event and Purchase fill an ordered JSON object member
 * by member, bring the time and the amount into their written forms, nest the parameters and
 * serialise the whole with a closing newline. No state is kept between calls, and the order of the
 * assignments alone fixes the order of the members in the line.
 */
#include "game/services/AnalyticsJsonLine.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

namespace game {
namespace {

nlohmann::ordered_json ParametersObject(const AnalyticsParameters& parameters) {
    // Starts as an explicit object, so that an empty parameter map is written as {} and not as
    // null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& entry : parameters.entries()) {
        // A named reference, not a structured binding: clang cannot capture those.
        const std::string& key = entry.first;
        std::visit([&object, &key](const auto& v) { object[key] = v; }, entry.second);
    }
    return object;
}

std::string LineOf(const nlohmann::ordered_json& line) {
    // The indent of -1 keeps the JSON on one line. Line breaks inside strings are escaped, so the
    // only raw newline is the one that ends the record.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string AnalyticsJsonLine::Event(TimePoint time, const std::string& eventName,
                                     std::optional<float> value,
                                     const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = Timestamp(time);
    line["event"] = eventName;
    if (value) {
        line["value"] = ShortestDouble(*value);
    }
    line["params"] = ParametersObject(parameters);
    return LineOf(line);
}

std::string AnalyticsJsonLine::Purchase(TimePoint time, float amount, const std::string& currency,
                                        const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = Timestamp(time);
    line["purchase"] = ShortestDouble(amount);
    line["currency"] = currency;
    line["params"] = ParametersObject(parameters);
    return LineOf(line);
}

std::string AnalyticsJsonLine::Timestamp(TimePoint time) {
    const auto since = time.time_since_epoch();
    // Floor rather than truncation keeps the milliseconds from going negative before 1970: -0.25 s
    // splits into -1 s and 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis.count()));
    return text;
}

double AnalyticsJsonLine::ShortestDouble(float value) {
    char digits[32];
    // One char is held back for the terminator that strtod needs.
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    return std::strtod(digits, nullptr);
}

}  // namespace game
