#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::mt19937_64::default_seed};
    return generator;
}

constexpr uint32_t kUnitSteps = (1u << 24) - 1;  // a float holds 24 bits exactly

}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

uint32_t Random::NextU32() {
    return static_cast<uint32_t>(Generator()() >> 32);
}

// Lemire's multiply-and-shift: the high half of bits * span is the result; draws whose low
// half falls below 2^32 mod span are rejected, which removes the bias.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint32_t threshold = (0u - span) % span;
    uint64_t product = 0;
    do {
        product = static_cast<uint64_t>(NextU32()) * span;
    } while (static_cast<uint32_t>(product) < threshold);
    int64_t offset = static_cast<int64_t>(product >> 32);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return RangeFromUnit(minInclusive, maxInclusive, value());
}

float Random::value() {
    return UnitFromBits(NextU32());
}

// The top 24 bits over 2^24 - 1: every step is exact, 0 and 1 included.
float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(bits >> 8) / static_cast<float>(kUnitSteps);
}

// This form gives the min at 0 and the max at 1 exactly (min + (max - min) * unit may miss
// the max by rounding); the clamp keeps rounding in between inside the range.
float Random::RangeFromUnit(float minInclusive, float maxInclusive, float unit) {
    float mixed = minInclusive * (1.0f - unit) + maxInclusive * unit;
    return std::clamp(mixed, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace engine
