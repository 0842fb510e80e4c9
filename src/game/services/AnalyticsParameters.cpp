/*
 * Collects event parameters through chained calls: each typed method names the variant alternative
 * outright and hands the value to Add, which returns the same object for the next call.
 */
#include "game/services/AnalyticsParameters.h"

#include <algorithm>

namespace game {

AnalyticsParameters& AnalyticsParameters::AddInt(std::string key, int value) {
    return Add(std::move(key), AnalyticsValue(std::in_place_type<int>, value));
}

AnalyticsParameters& AnalyticsParameters::AddBool(std::string key, bool value) {
    return Add(std::move(key), AnalyticsValue(std::in_place_type<bool>, value));
}

AnalyticsParameters& AnalyticsParameters::AddString(std::string key, std::string value) {
    return Add(std::move(key), AnalyticsValue(std::in_place_type<std::string>, std::move(value)));
}

// A linear search keeps the order of insertion. Adding a=1, b=2 and then a="x" leaves a="x" before
// b=2, so a repeated key may also change the kind of its value.
AnalyticsParameters& AnalyticsParameters::Add(std::string key, AnalyticsValue value) {
    const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const Entry& entry) { return entry.first == key; });
    if (existing != entries_.end()) {
        existing->second = std::move(value);
    } else {
        entries_.emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

}  // namespace game
