/*
 * Packs a setter, a start value and an end value into a track and starts it on the given runner.
 * The start is read once, while the track is built, so later changes to the source do not shift
 * it. The transform factories capture the transform by reference and hand its liveness to SetLink,
 * which ties the tween to it. A shake keeps only a seed and its settings: each direction is
 * derived from the seed and the direction before it, and OffsetAt blends between two neighbouring
 * offsets.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

template <class T>
TweenHandle ValueTween(TweenRunner& runner, const std::function<T()>& getter,
                       std::function<void(T)> setter, T end, float duration) {
    assert(getter && setter);
    return runner.Start(ValueTrack<T>{std::move(setter), getter(), end}, duration);
}

// --- The shake path ------------------------------------------------------------------------
// Each write replays the path from its seed (a handful of offsets), so the shake needs no
// storage and any ease, even one that runs backwards, finds its point.

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uniform in [0, 1), fixed by seed, offset index and which draw of that offset.
float Unit(std::uint32_t seed, int index, std::uint32_t draw) {
    // Each index owns four keys, so index 1 starts at key 4 and shares no draw with index 0 as
    // long as draw stays below 4.
    const std::uint32_t key = static_cast<std::uint32_t>(index) * 4U + draw;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216 and cannot round up to 1.
    return static_cast<float>(Mix(seed ^ Mix(key + 0x9e3779b9U)) >> 8) * (1.0f / 16777216.0f);
}

// A uniform height and a uniform angle around the z axis spread the directions evenly over the
// unit sphere.
Vector3 FirstDirection(std::uint32_t seed) {
    const float z = 2.0f * Unit(seed, 0, 0) - 1.0f;
    const float around = kTwoPi * Unit(seed, 0, 1);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(around), r * std::sin(around), z};
}

// The opposite of `previous`, turned by up to `randomness` degrees about a random axis
// square to it.
Vector3 NextDirection(const Vector3& previous, float randomness, std::uint32_t seed, int index) {
    // The helper must not be parallel to the direction, or normalize would divide by zero. Once x
    // reaches 0.9, y is at most about 0.44, so the y axis is far enough away.
    const Vector3 helper = std::abs(previous.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 side = glm::normalize(glm::cross(previous, helper));
    const Vector3 other = glm::cross(previous, side);
    const float around = kTwoPi * Unit(seed, index, 0);
    const Vector3 axis = std::cos(around) * side + std::sin(around) * other;
    // A draw of 0.75 with randomness 90 gives 0.5 * 90 = 45 degrees.
    const float turn = (2.0f * Unit(seed, index, 1) - 1.0f) * randomness * math::kDegToRad;
    return glm::angleAxis(turn, axis) * -previous;
}

// Stretches the direction onto the box +-strength: every axis stays within its strength and
// the largest one reaches it.
Vector3 FitToStrength(const Vector3& direction, const Vector3& strength) {
    float largest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis without strength must not set the divisor: direction (0.5, -0.25, 0.8) with
        // strength (10, 20, 0) divides by 0.5 and gives (10, -10, 0).
        if (strength[axis] != 0.0f) {
            largest = std::max(largest, std::abs(direction[axis]));
        }
    }
    return largest > 1e-6f ? direction * strength / largest : Vector3(0.0f);
}

}  // namespace

Vector3 ShakeTrack::OffsetAt(float p) const {
    // Offsets 1..offsetCount sit evenly between the zero offsets at both ends.
    const int segments = offsetCount + 1;
    // Three offsets make 4 segments: p = 0.375 gives along 1.5, halfway from offset 1 to offset 2,
    // whose fades are 0.75 and 0.5. The clamp holds an overshooting ease at the ends.
    const float along = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(segments);
    // At p = 1 along equals segments; the cap stays in the last segment, where blend reaches 1 on
    // the zero offset.
    const int segment = std::min(static_cast<int>(along), segments - 1);
    Vector3 from(0.0f);
    Vector3 to(0.0f);
    Vector3 direction = FirstDirection(seed);
    // Directions chain, so the walk has to begin at the first one. In the last segment the
    // offsetCount bound leaves `to` at zero.
    for (int i = 1; i <= std::min(segment + 1, offsetCount); ++i) {
        if (i > 1) {
            direction = NextDirection(direction, randomness, seed, i);
        }
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        if (i == segment) {
            from = FitToStrength(direction, strength) * fade;
        } else if (i == segment + 1) {
            to = FitToStrength(direction, strength) * fade;
        }
    }
    // The half cosine has zero slope at 0 and 1, so the path slows to a stop at each offset
    // instead of turning sharply.
    const float blend = 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * (along - segment)));
    return from + (to - from) * blend;
}

namespace Tweens {

TweenHandle Float(TweenRunner& runner, std::function<float()> getter,
                  std::function<void(float)> setter, float end, float duration) {
    return ValueTween<float>(runner, getter, std::move(setter), end, duration);
}

TweenHandle Vector3To(TweenRunner& runner, std::function<Vector3()> getter,
                      std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return ValueTween<Vector3>(runner, getter, std::move(setter), end, duration);
}

TweenHandle ColorTo(TweenRunner& runner, std::function<Color()> getter,
                    std::function<void(Color)> setter, Color end, float duration) {
    return ValueTween<Color>(runner, getter, std::move(setter), end, duration);
}

TweenHandle QuaternionTo(TweenRunner& runner, std::function<Quaternion()> getter,
                         std::function<void(Quaternion)> setter, Quaternion end, float duration) {
    return ValueTween<Quaternion>(runner, getter, std::move(setter), end, duration);
}

TweenHandle LocalMove(TweenRunner& runner, Transform& transform, Vector3 end, float duration) {
    ValueTrack<Vector3> track{[&transform](Vector3 v) { transform.SetLocalPosition(v); },
                              transform.localPosition(), end};
    return runner.Start(std::move(track), duration).SetLink(transform.liveness());
}

TweenHandle LocalRotation(TweenRunner& runner, Transform& transform, Quaternion end,
                          float duration) {
    ValueTrack<Quaternion> track{[&transform](Quaternion q) { transform.SetLocalRotation(q); },
                                 transform.localRotation(), end};
    return runner.Start(std::move(track), duration).SetLink(transform.liveness());
}

TweenHandle LocalScale(TweenRunner& runner, Transform& transform, Vector3 end, float duration) {
    ValueTrack<Vector3> track{[&transform](Vector3 v) { transform.SetLocalScale(v); },
                              transform.localScale(), end};
    return runner.Start(std::move(track), duration).SetLink(transform.liveness());
}

TweenHandle ShakeRotation(TweenRunner& runner, Transform& transform, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // 10 per second over 0.25 s is 2.5, rounded to 3. The clamp below also caps how long the
    // replay in OffsetAt can get.
    const long offsets = std::lround(static_cast<float>(vibrato) * std::max(duration, 0.0f));
    ShakeTrack track{[&transform](Quaternion q) { transform.SetLocalRotation(q); },
                     transform.localRotation(),
                     strength,
                     static_cast<int>(std::clamp(offsets, 1L, 10000L)),
                     std::clamp(randomness, 0.0f, 180.0f),
                     fadeOut,
                     Random::NextU32()};
    return runner.Start(std::move(track), duration).SetLink(transform.liveness());
}

}  // namespace Tweens
}  // namespace engine
