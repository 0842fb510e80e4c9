#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source of the game (not thread-safe: game code runs on one
// thread). The mapping from generator output to ranges is our own, so a seed gives the same
// sequence with every compiler and standard library. Before InitState the generator runs
// from a fixed seed, so an unseeded run is reproducible too.
class Random {
public:
    static void InitState(uint64_t seed);

    // [minInclusive, maxExclusive), uniform without modulo bias; minInclusive when the range
    // is empty (maxExclusive <= minInclusive).
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive], both ends reachable; the ends may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends reachable.
    static float value();
    static uint32_t NextU32();

    // The mappings that value() and Range(float, float) apply to NextU32(), exposed so that
    // their ends can be checked without drawing billions of numbers.
    static float UnitFromBits(uint32_t bits);
    static float RangeFromUnit(float minInclusive, float maxInclusive, float unit);
};

}  // namespace engine
