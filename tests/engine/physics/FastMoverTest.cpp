#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Vector3;
using physics_testing::ContactLog;

namespace {

// A 0.1 m trigger box at 40 m/s with a fixed step of 0.02 s moves 0.8 m a step, past two
// 0.1 m walls 0.4 m apart (faces at 0.95..1.05 and 1.45..1.55).
struct SweepCase {
    const char* name;
    float startX;
    long firstWallFrame;  // the step whose motion reaches the wall
    long secondWallFrame;
};

class FastMoverTest : public physics_testing::PhysicsFixture,
                      public ::testing::WithParamInterface<SweepCase> {};

TEST_P(FastMoverTest, ReportsWhatItCrossedInTheStepThatReachesItInPathOrder) {
    const SweepCase& row = GetParam();
    for (const auto& [name, x] : {std::pair{"near", 1.0f}, std::pair{"far", 1.5f}}) {
        AddBox(Make(name, {x, 0.0f, 0.0f}), {0.1f, 2.0f, 2.0f});
    }
    GameObject& mover = Make("mover", {row.startX, 0.0f, 0.0f});
    AddBox(mover, Vector3(0.1f), true);
    AddBody(mover, false).SetVelocity({40.0f, 0.0f, 0.0f});
    ContactLog& log = AddProbe(mover);
    Step(4);
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0], "enter:near");
    EXPECT_EQ(log.FrameOf("enter:near"), row.firstWallFrame);
    EXPECT_EQ(log.FrameOf("enter:far"), row.secondWallFrame);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "enter:near"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "enter:far"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sweep, FastMoverTest,
                         ::testing::Values(SweepCase{"FirstWallOneStepBeforeSecond", 0.2f, 1, 2},
                                           SweepCase{"BothWallsInOneStepNearFirst", 0.0f, 2, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
