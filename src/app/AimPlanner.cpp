/*
 * Turns a target point into a drag angle and force. Solve scans angles upwards and solves the
 * ballistic curve for the force at each one, while Plan calls Solve and then disturbs the result
 * with random errors scaled by the missing skill. The random generator is shared with the caller,
 * so each imperfect plan advances its sequence.
 */
#include "app/AimPlanner.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kAngleStep = 2.5f;
constexpr float kForceReserve = 0.95f;           // keep a margin below the strongest shot
constexpr float kAngleErrorAtZeroSkill = 12.0f;  // degrees, one standard deviation
constexpr float kForceErrorAtZeroSkill = 0.25f;  // share of the force
constexpr float kLimitMargin = 0.5f;             // degrees inside the accepted range

}  // namespace

Aim AimPlanner::Solve(engine::Vector2 start, engine::Vector2 target, const AimLimits& limits,
                      float raise) {
    const float distance = target.x - start.x;
    const float rise = target.y - start.y;
    const float highest = limits.maximumAngle - kLimitMargin;
    // The scan starts at 5 degrees or higher: a minimum of 0 with a raise of 12 gives 17. The
    // outer min keeps lowest at or below highest, which the clamp in the fallback needs.
    const float lowest =
        std::min(std::max(limits.minimumAngle + kLimitMargin, 5.0f) + raise, highest);
    for (float angle = lowest; angle <= highest; angle += kAngleStep) {
        const float radians = glm::radians(angle);
        const float cosine = std::cos(radians);
        // y(x) = x tan(a) - g x^2 / (2 F^2 cos^2(a)) reaches `rise` at `distance`.
        const float denominator = 2.0f * cosine * cosine * (distance * std::tan(radians) - rise);
        // At this angle even a straight line would not pass above the target, so no force reaches
        // it; a steeper angle may.
        if (denominator <= 0.0f) {
            continue;
        }
        // With gravity 9.81, distance 10, rise 0 and 45 degrees, the denominator is 10 and the
        // force is sqrt(98.1), about 9.9.
        const float force = std::sqrt(limits.gravity * distance * distance / denominator);
        if (force <= limits.maxForce * kForceReserve) {
            return {angle, force};
        }
    }
    // No angle reaches the target within the reserve, so shoot at full force as near 45 degrees as
    // the range allows.
    return {std::clamp(45.0f, lowest, highest), limits.maxForce};
}

Aim AimPlanner::Plan(engine::Vector2 start, engine::Vector2 target, const AimLimits& limits,
                     float raise) {
    Aim aim = Solve(start, target, limits, raise);
    const float clumsiness = std::clamp(1.0f - skill_, 0.0f, 1.0f);
    std::normal_distribution<float> angleError(0.0f, kAngleErrorAtZeroSkill * clumsiness);
    std::normal_distribution<float> forceError(0.0f, kForceErrorAtZeroSkill * clumsiness);
    if (clumsiness > 0.0f) {
        aim.angle += angleError(random_);
        aim.force *= 1.0f + forceError(random_);
    }
    aim.angle = std::clamp(aim.angle, limits.minimumAngle + kLimitMargin,
                           limits.maximumAngle - kLimitMargin);
    // The error may push the force up to a fifth past maxForce, but never below 1.
    aim.force = std::clamp(aim.force, 1.0f, limits.maxForce * 1.2f);
    return aim;
}

}  // namespace app
