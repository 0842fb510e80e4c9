#pragma once
// The values a stored integer may take where it is used: an index into a table, a count, a
// flag. A number outside reads as the nearer end, or as one chosen value (Otherwise).

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>

namespace engine {

class IntRange {
public:
    // A max below min is taken as min.
    constexpr IntRange(int min, int max) : min_(min), max_(std::max(min, max)) {}

    static constexpr IntRange Any() { return {INT_MIN, INT_MAX}; }
    // From 0 up to `max`.
    static constexpr IntRange Count(int max = INT_MAX) { return {0, max}; }
    // An index into a table of `size` entries. An empty table has no index at all; it leaves
    // 0, what an absent key reads as.
    static constexpr IntRange Index(std::size_t size) {
        const std::size_t last = size == 0 ? 0 : size - 1;
        return {0, static_cast<int>(std::min<std::size_t>(last, INT_MAX))};
    }
    // 1 is on; anything but 0 and 1 is foreign and reads as off.
    static constexpr IntRange Flag() { return IntRange(0, 1).Otherwise(0); }

    // A value outside reads as `value` (brought into the range) instead of the nearer end.
    constexpr IntRange Otherwise(int value) const {
        IntRange range = *this;
        range.outside_ = std::clamp(value, min_, max_);
        return range;
    }

    constexpr int min() const { return min_; }
    constexpr int max() const { return max_; }
    constexpr bool Contains(long long value) const { return value >= min_ && value <= max_; }
    constexpr int Fit(long long value) const {
        if (Contains(value)) {
            return static_cast<int>(value);
        }
        if (outside_) {
            return *outside_;
        }
        return value < min_ ? min_ : max_;
    }

private:
    int min_;
    int max_;
    std::optional<int> outside_;
};

}  // namespace engine
