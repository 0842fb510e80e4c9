/*
 * Runs every curve in one table through the same checks: exact ends, clamping outside 0 to 1, the
 * value at half way, and lookup by name. Two single tests cover what the table can't: where the
 * elastic dip lies, and names that must not be found.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    std::string_view name;
    float atHalf;  // Penner's value at t = 0.5
};

constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutSine, "InOutSine", 0.5f},
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, StartsAtZeroEndsAtOneAndMatchesPennerAtHalf) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, so a tween finishes on its target and not a rounding error
    // away from it.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Progress outside [0, 1] is held at the ends.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
}

TEST_P(EaseTableTest, IsFoundByItsName) {
    EXPECT_EQ(EaseFromName(GetParam().name), GetParam().ease);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTableTest, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, InElasticDipsBelowZeroJustBeforeTheEnd) {
    // The deepest trough, at t = 0.85, is -2^-1.5.
    EXPECT_NEAR(Evaluate(Ease::InElastic, 0.85f), -0.3535534f, 1e-5f);
    EXPECT_GT(Evaluate(Ease::InElastic, 0.95f), 0.0f);
}

TEST(EaseTest, UnknownNamesAreRejected) {
    // Lookup is exact: wrong case, a trailing space, a part of a name or an added prefix each give
    // nullopt.
    for (std::string_view name : {"", "outquad", "OutQuad ", "Quad", "EaseOutQuad"}) {
        EXPECT_EQ(EaseFromName(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace engine
