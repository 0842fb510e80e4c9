#pragma once
// How the bot aims: the drag angle and force whose ballistic curve from the trajectory's start
// reaches a point, the flattest the bow can throw, then a human error that grows as the skill
// falls from 1 to 0.

#include <random>

#include "engine/core/Math.h"

namespace app {

struct AimLimits {
    float minimumAngle = 0.0f;  // degrees
    float maximumAngle = 90.0f;
    float maxForce = 1.0f;
    float gravity = 9.81f;  // length of the gravity vector
};

struct Aim {
    float angle = 0.0f;  // degrees
    float force = 0.0f;
};

class AimPlanner {
public:
    AimPlanner(float skill, std::mt19937& random) : skill_(skill), random_(random) {}

    // The exact aim at `target` from `start` (both in the x-y plane), within the limits, the
    // flattest one at least `raise` degrees above the lowest angle allowed.
    static Aim Solve(engine::Vector2 start, engine::Vector2 target, const AimLimits& limits,
                     float raise = 0.0f);
    // The exact aim with the bot's error on top.
    Aim Plan(engine::Vector2 start, engine::Vector2 target, const AimLimits& limits,
             float raise = 0.0f);

private:
    float skill_;
    std::mt19937& random_;
};

}  // namespace app
