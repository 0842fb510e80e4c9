/*
 * Makes a continuous curve from hashed values at the integers. Sample finds the cell around x and
 * eases between its two ends, which depend on seed, channel and index alone, so calls in any order
 * agree.
 */
#include "engine/camera/ValueNoise.h"

#include <cmath>

namespace engine {
namespace {

// SplitMix64's finaliser: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float ValueNoise::Lattice(std::uint32_t channel, std::int64_t index) const {
    // Seed and channel fill separate halves of the key, so different pairs cannot coincide.
    const std::uint64_t key = (static_cast<std::uint64_t>(seed_) << 32 | channel) ^
                              Mix(static_cast<std::uint64_t>(index));
    // A float holds 24 bits exactly, so the ends map to exactly -1 and 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(Mix(key) >> 40);  // 24 bits
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

float ValueNoise::Sample(std::uint32_t channel, double x) const {
    // Rounds down, also below zero: x = -0.25 lies in cell -1 at 0.75, where a plain cast would
    // give cell 0.
    const double floor = std::floor(x);
    const auto index = static_cast<std::int64_t>(floor);
    const float t = Fade(static_cast<float>(x - floor));
    const float a = Lattice(channel, index);
    const float b = Lattice(channel, index + 1);
    return a + (b - a) * t;
}

}  // namespace engine
