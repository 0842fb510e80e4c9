/*
 * Computes easing curves and looks them up by name. Evaluate settles both ends itself and passes
 * only values strictly between 0 and 1 to the formulas, some of which miss 0 or 1 slightly there.
 * A new ease needs an enumerator, a case in Interior and a row in kNames.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Makes OutBack peak at about 1.1, near t = 0.58, and InBack dip to about -0.1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4.0f;  // amplitude 1 puts the phase at p/4

// Four parabolas of equal steepness, raised so that neighbours meet at 1. At t = 2/2.75 the second
// gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1 and the third 7.5625 * (0.25/2.75)^2 + 0.9375 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return k * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Reaches -sin(-pi/2) = 1 at t = 1, but is about -0.0005 at t = 0, which Evaluate replaces with 0.
float InElastic(float t) {
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - kElasticShift) * 2.0f * kPi / kElasticPeriod);
}

// Mirrors InElastic as 1 - InElastic(1 - t), so here the far end is the inexact one, about 1.0005.
float OutElastic(float t) {
    return std::exp2(-10.0f * t) * std::sin((t - kElasticShift) * 2.0f * kPi / kElasticPeriod) +
           1.0f;
}

float Interior(Ease ease, float t) {
    const float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
    }
    // Reached only by a value that matches no enumerator; it then eases linearly.
    return t;
}

constexpr std::array<std::pair<std::string_view, Ease>, 12> kNames{{
    {"Linear", Ease::Linear},
    {"OutQuad", Ease::OutQuad},
    {"InQuad", Ease::InQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"OutCubic", Ease::OutCubic},
    {"InCubic", Ease::InCubic},
    {"OutBack", Ease::OutBack},
    {"InBack", Ease::InBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"OutBounce", Ease::OutBounce},
    {"InOutSine", Ease::InOutSine},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;  // also catches NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Interior(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [spelling, ease] : kNames) {
        if (spelling == name) {
            return ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
