#include "game/match/EnemyAim.h"

#include <cmath>

namespace game {

std::optional<float> EnemyAim::SpeedToReach(engine::Vector3 from, engine::Vector3 direction,
                                            engine::Vector3 target, float gravity) {
    const engine::Vector2 flat(direction.x, direction.z);
    const float flatLength = glm::length(flat);
    if (flatLength <= 0.0f || gravity <= 0.0f) {
        return std::nullopt;
    }
    // Along the shot's own heading; a sideways offset of the target is not the shot's to mend.
    const engine::Vector2 heading = flat / flatLength;
    const float distance = glm::dot(engine::Vector2(target.x - from.x, target.z - from.z), heading);
    const float slope = direction.y / flatLength;  // tangent of the elevation
    // y(d) = d tan(a) - g d^2 / (2 v^2 cos^2(a)), with 1 / cos^2(a) = 1 + tan^2(a).
    const float aboveTarget = distance * slope - (target.y - from.y);
    if (distance <= 0.0f || aboveTarget <= 0.0f) {
        return std::nullopt;
    }
    return std::sqrt(gravity * distance * distance * (1.0f + slope * slope) / (2.0f * aboveTarget));
}

float EnemyAim::SpreadAt(float first, float late, int levels, int levelsAdvanced) {
    if (levels <= 0 || levelsAdvanced <= 0) {
        return first;
    }
    if (levelsAdvanced >= levels) {
        return late;
    }
    const float share = static_cast<float>(levelsAdvanced) / static_cast<float>(levels);
    return first + (late - first) * share;
}

int EnemyAim::AimedArchersAt(int first, int late, int levels, int levelsAdvanced) {
    if (levels <= 0 || levelsAdvanced <= 0) {
        return first;
    }
    if (levelsAdvanced >= levels) {
        return late;
    }
    // In whole numbers, so that each step falls on the same level on every machine.
    const long long gained = static_cast<long long>(late - first) * levelsAdvanced / levels;
    return first + static_cast<int>(gained);
}

}  // namespace game
