#pragma once
// Smooth one-dimensional value noise: seeded random values on the integers, joined by a
// quintic fade, so the curve and its slope are continuous and every sample lies in [-1, 1].
// The same seed gives the same curves on every machine (the hash is our own).

#include <cstdint>

namespace engine {

class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed = 0) : seed_(seed) {}

    // Each channel is an independent curve.
    float Sample(std::uint32_t channel, double x) const;

    std::uint32_t seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }

private:
    float Lattice(std::uint32_t channel, std::int64_t index) const;

    std::uint32_t seed_;
};

}  // namespace engine
