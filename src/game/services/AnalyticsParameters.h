#pragma once
// The parameter map of an analytics event: string keys with integer, boolean or string
// values, kept in the order they were added (the back ends receive them in that order).

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<int, bool, std::string>;

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Named per kind so that a string literal can never turn into a boolean. A key added
    // again keeps its place and takes the new value.
    AnalyticsParameters& AddInt(std::string key, int value);
    AnalyticsParameters& AddBool(std::string key, bool value);
    AnalyticsParameters& AddString(std::string key, std::string value);

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    AnalyticsParameters& Add(std::string key, AnalyticsValue value);

    std::vector<Entry> entries_;
};

}  // namespace game
