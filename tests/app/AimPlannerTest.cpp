// The bot's aim: the drag angle and force whose curve reaches the target, and its error.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/AimPlanner.h"

namespace {

using app::Aim;
using app::AimLimits;
using app::AimPlanner;
using engine::Vector2;

// Solves for an aim within fixed limits, then feeds its angle and force back through the plain
// projectile equation and checks the height reached at the target's x. The solver is thus judged
// by where its curve goes, not by expected angles. The last test takes the exact solution as the
// zero from which the planner's random error is measured.
const AimLimits kLimits{0.0f, 80.0f, 24.0f, 9.81f};

// Height of the curve at `x`, as the preview and the flight draw it.
float HeightAt(Vector2 start, const Aim& aim, float x, float gravity) {
    const float radians = glm::radians(aim.angle);
    const float vx = aim.force * std::cos(radians);
    const float vy = aim.force * std::sin(radians);
    // Time comes from the horizontal motion, which has no acceleration. This needs a force above
    // zero and an angle short of 90 degrees, or vx leaves nothing to divide by; the limits stop at
    // 80.
    const float t = (x - start.x) / vx;
    return start.y + vy * t - 0.5f * gravity * t * t;
}

struct TargetCase {
    const char* name;
    Vector2 target;
};

class AimSolveTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(AimSolveTest, CurveMeetsTheTargetWithinTheLimits) {
    const Vector2 start{-2.75f, 4.5f};
    const Aim aim = AimPlanner::Solve(start, GetParam().target, kLimits);
    EXPECT_GE(aim.angle, kLimits.minimumAngle);
    EXPECT_LE(aim.angle, kLimits.maximumAngle);
    EXPECT_LE(aim.force, kLimits.maxForce);
    EXPECT_NEAR(HeightAt(start, aim, GetParam().target.x, kLimits.gravity), GetParam().target.y,
                1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AimSolveTest,
                         ::testing::Values(TargetCase{"LowArcher", {25.0f, 3.0f}},
                                           TargetCase{"HighKeep", {29.0f, 5.5f}},
                                           TargetCase{"Near", {8.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AimPlannerTest, RaisedAimLobsHigherAndStillMeetsTheTarget) {
    const Vector2 start{-2.75f, 4.5f}, target{25.0f, 3.0f};
    const Aim flat = AimPlanner::Solve(start, target, kLimits);
    const Aim lob = AimPlanner::Solve(start, target, kLimits, 24.0f);
    EXPECT_GE(lob.angle, 5.0f + 24.0f) << "at least the raise above the lowest angle";
    EXPECT_GT(lob.angle, flat.angle);
    EXPECT_NEAR(HeightAt(start, lob, target.x, kLimits.gravity), target.y, 1e-2f);
}

TEST(AimPlannerTest, TargetBeyondTheStrongestShotGetsTheStrongestShot) {
    // On level ground the range peaks at force squared over gravity, here 24 * 24 / 9.81 or about
    // 58.7, so 500 is far out of reach.
    const Aim aim = AimPlanner::Solve({0.0f, 0.0f}, {500.0f, 0.0f}, kLimits);
    EXPECT_FLOAT_EQ(aim.force, kLimits.maxForce);
}

TEST(AimPlannerTest, ErrorGrowsAsTheSkillFalls) {
    const Vector2 start{-2.75f, 4.5f}, target{25.0f, 3.0f};
    const Aim exact = AimPlanner::Solve(start, target, kLimits);
    const auto spread = [&](float skill) {
        // Seeded afresh in each call, so the skills are compared from the same random state.
        std::mt19937 random(3);
        AimPlanner planner(skill, random);
        double sum = 0.0;
        for (int i = 0; i < 200; ++i) {
            // Absolute differences keep errors to either side from cancelling, so a sum of exactly
            // zero means that all 200 plans matched the exact angle.
            sum += std::abs(planner.Plan(start, target, kLimits).angle - exact.angle);
        }
        return sum / 200.0;
    };
    EXPECT_EQ(spread(1.0f), 0.0) << "full skill aims true";
    EXPECT_GT(spread(0.3f), spread(0.8f));
    EXPECT_GT(spread(0.3f), 2.0);
}

}  // namespace
