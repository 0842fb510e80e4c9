/*
 * Checks the seeded random generator for repeatability, range limits and even spread. Its state is
 * shared by all callers, so the tests of drawn values seed it first, and fixed seeds make the
 * statistical checks come out the same in every run. UnitFromBits and RangeFromUnit are called
 * directly to reach end values that a random draw would hardly hit.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace engine {
namespace {

// Seeding at the start makes each call independent of what was drawn before, so two calls can be
// compared.
std::vector<uint32_t> Draw(uint64_t seed, const std::function<uint32_t()>& next, int count) {
    Random::InitState(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(next());
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    auto mixed = [] {
        // The draws are separate statements because the operands of a sum may be evaluated in any
        // order, which would leave the order of the draws open.
        uint32_t i = static_cast<uint32_t>(Random::Range(-1000, 1000));
        uint32_t f = static_cast<uint32_t>(Random::Range(0.0f, 1000.0f));
        return i * 31u + f + Random::NextU32();
    };
    EXPECT_EQ(Draw(42, mixed, 64), Draw(42, mixed, 64));
    EXPECT_NE(Draw(42, Random::NextU32, 64), Draw(43, Random::NextU32, 64));
}

struct IntRange {
    int min;
    int max;
};

TEST(RandomTest, IntRangeStaysBelowMaxAndReachesEveryValueOfASmallRange) {
    Random::InitState(7);
    const std::vector<IntRange> ranges = {
        {0, 3}, {-5, 5}, {10, 11}, {-2, -1}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    for (const IntRange& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = Random::Range(r.min, r.max);
            ASSERT_GE(value, r.min) << r.min << ".." << r.max;
            ASSERT_LT(value, r.max) << r.min << ".." << r.max;
            seen.insert(value);
        }
        // Subtracted in 64 bits, as the widest range would overflow an int. With ten values at
        // most, 2000 draws leave practically no chance of missing one.
        if (static_cast<int64_t>(r.max) - r.min <= 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(r.max - r.min)) << r.min << ".." << r.max;
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

// A span of 3 * 2^30 is where "bits % span" goes wrong most: the lowest third of the range
// would come up half of the time.
TEST(RandomTest, IntRangeHasNoModuloBias) {
    // There are 2^32 bit patterns, and the 2^30 of them at or above the span would fold onto the
    // lowest third, giving it two quarters of all draws. Here max is 2^30 and the mark is -2^30.
    Random::InitState(11);
    const int min = INT_MIN;
    const int max = static_cast<int>(static_cast<int64_t>(INT_MIN) + 3 * (int64_t{1} << 30));
    const int thirdMark = static_cast<int>(static_cast<int64_t>(INT_MIN) + (int64_t{1} << 30));
    const int draws = 30000;
    int inLowestThird = 0;
    for (int i = 0; i < draws; ++i)
        inLowestThird += Random::Range(min, max) < thirdMark;
    // Chance alone strays by about 0.003 at this many draws, so 0.02 leaves ample room while a
    // biased 0.5 fails clearly.
    EXPECT_NEAR(static_cast<double>(inLowestThird) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, UnitMappingReachesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(UINT32_MAX), 1.0f);
    // Floats just below 2^32 lie 256 apart, so this input is about one step under the top and must
    // not round up to 1.
    EXPECT_LT(Random::UnitFromBits(UINT32_MAX - 256), 1.0f);
    EXPECT_NEAR(Random::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
}

struct FloatRange {
    float min;
    float max;
};

TEST(RandomTest, FloatRangeHitsItsEndsExactlyAndStaysInside) {
    // min + (max - min) * 1 misses the max of the middle three by rounding.
    const std::vector<FloatRange> ranges = {
        {0.0f, 1.0f}, {-3.3f, 7.1f}, {0.3f, -0.1f}, {-1e7f, 0.1f}, {2.5f, 2.5f}};
    Random::InitState(3);
    for (const FloatRange& r : ranges) {
        EXPECT_EQ(Random::RangeFromUnit(r.min, r.max, 0.0f), r.min);
        EXPECT_EQ(Random::RangeFromUnit(r.min, r.max, 1.0f), r.max);
        // The third range runs backwards, from 0.3 to -0.1, so the bounds are sorted before the
        // check.
        const float low = std::min(r.min, r.max);
        const float high = std::max(r.min, r.max);
        for (int i = 0; i < 1000; ++i) {
            float value = Random::Range(r.min, r.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomTest, ValueCoversTheUnitInterval) {
    Random::InitState(5);
    // Both start at the opposite end, so the first draw replaces them. A draw misses the lowest
    // hundredth 5000 times in a row with a chance near e^-50.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
