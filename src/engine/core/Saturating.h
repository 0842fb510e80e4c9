#pragma once
// Sums that stop at the ends of int instead of wrapping round: totals and counters that are
// stored and keep growing for as long as someone plays.

#include <algorithm>
#include <climits>

namespace engine::math {

constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace engine::math
