#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/match/EnemyAim.h"

namespace {

constexpr float kGravity = 9.81f;

// Height of the arc launched at `speed` along `direction` from `from` where it has come
// `distance` along its heading, worked out from the flight's time rather than the formula the
// aim solves.
float HeightAfter(engine::Vector3 from, engine::Vector3 direction, float speed, float distance) {
    const engine::Vector3 velocity = glm::normalize(direction) * speed;
    const float flatSpeed = std::hypot(velocity.x, velocity.z);
    const float time = distance / flatSpeed;
    return from.y + velocity.y * time - 0.5f * kGravity * time * time;
}

engine::Vector3 Elevated(float degrees, float headingX) {
    const float radians = glm::radians(degrees);
    return {headingX * std::cos(radians), std::sin(radians), 0.0f};
}

struct ReachCase {
    const char* name;
    engine::Vector3 from;
    float elevation;  // degrees
    engine::Vector3 target;
};

class EnemyAimTest : public ::testing::TestWithParam<ReachCase> {};

// The enemy shoots towards -x; the speed found carries the arc through the target, up or
// down hill, and a farther target needs more.
TEST_P(EnemyAimTest, SpeedCarriesTheArcThroughTheTarget) {
    const ReachCase& c = GetParam();
    const engine::Vector3 direction = Elevated(c.elevation, -1.0f);
    const std::optional<float> speed =
        game::EnemyAim::SpeedToReach(c.from, direction, c.target, kGravity);
    ASSERT_TRUE(speed.has_value());
    EXPECT_NEAR(HeightAfter(c.from, direction, *speed, c.from.x - c.target.x), c.target.y, 0.01f);
    const engine::Vector3 farther = c.target - engine::Vector3(5.0f, 0.0f, 0.0f);
    EXPECT_GT(*game::EnemyAim::SpeedToReach(c.from, direction, farther, kGravity), *speed);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, EnemyAimTest,
    ::testing::Values(ReachCase{"Level", {26, 3.5f, 0}, 40.0f, {0, 3.5f, 0}},
                      ReachCase{"DownHill", {33, 7.0f, 0}, 30.0f, {-20, 2.9f, 0}},
                      ReachCase{"UpHill", {20, 2.0f, 0}, 52.0f, {-3, 5.4f, 0}},
                      ReachCase{
                          "SidewaysOffsetIgnored", {25, 3.0f, 0.2f}, 45.0f, {-1, 3.0f, -0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

// No speed along the line reaches a target on or above it, behind the archer, or with a shot
// straight up; those fall back to the drawn force.
TEST(EnemyAimLimitsTest, UnreachableTargetsGiveNoSpeed) {
    const engine::Vector3 from(25.0f, 3.0f, 0.0f);
    const engine::Vector3 at30 = Elevated(30.0f, -1.0f);
    const struct {
        const char* what;
        engine::Vector3 direction;
        engine::Vector3 target;
    } cases[] = {
        {"above the line", at30, {5.0f, 3.0f + 20.0f * std::tan(glm::radians(30.0f)) + 1.0f, 0}},
        {"behind", at30, {30.0f, 3.0f, 0.0f}},
        {"straight up", {0.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(game::EnemyAim::SpeedToReach(from, c.direction, c.target, kGravity)) << c.what;
    }
    EXPECT_FALSE(game::EnemyAim::SpeedToReach(from, at30, {0.0f, 3.0f, 0.0f}, 0.0f))
        << "no gravity";
}

// The error narrows evenly from the first level's to the late one and stays there; without a
// number of levels it never changes.
TEST(EnemyAimSpreadTest, NarrowsEvenlyThenHolds) {
    const struct {
        int levels, advanced;
        float spread;
    } cases[] = {{50, 0, 0.15f},   {50, 25, 0.09f}, {50, 49, 0.0324f}, {50, 50, 0.03f},
                 {50, 400, 0.03f}, {0, 0, 0.15f},   {0, 400, 0.15f},   {50, -3, 0.15f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(game::EnemyAim::SpreadAt(0.15f, 0.03f, c.levels, c.advanced), c.spread, 1e-5f)
            << c.advanced << " of " << c.levels;
    }
}

// The number of archers that aim on their own climbs in whole steps from the first level's to
// the late one and stays there; without a number of levels it never changes.
TEST(EnemyAimArchersTest, RisesInWholeStepsThenHolds) {
    const struct {
        int levels, advanced, archers;
    } cases[] = {{60, 0, 1},  {60, 14, 1},  {60, 15, 2}, {60, 44, 3}, {60, 45, 4}, {60, 59, 4},
                 {60, 60, 5}, {60, 900, 5}, {0, 0, 1},   {0, 900, 1}, {60, -3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::EnemyAim::AimedArchersAt(1, 5, c.levels, c.advanced), c.archers)
            << c.advanced << " of " << c.levels;
    }
    EXPECT_EQ(game::EnemyAim::AimedArchersAt(4, 2, 10, 5), 3) << "falling works the same way";
}

}  // namespace
