/*
 * Feeds the same values to an image's fill amount and a group's alpha and checks that both setters
 * keep them between 0 and 1, on components that belong to no object.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

struct ClampCase {
    float given;
    float kept;
};

class FillAndAlphaTest : public testing::TestWithParam<ClampCase> {};

TEST_P(FillAndAlphaTest, FillAmountAndAlphaStayWithinZeroAndOne) {
    Image image;
    image.SetFillAmount(GetParam().given);
    EXPECT_EQ(image.fillAmount(), GetParam().kept);

    CanvasGroup group;
    group.SetAlpha(GetParam().given);
    EXPECT_EQ(group.alpha(), GetParam().kept);
}

// NaN needs its own handling: it compares false with both bounds, so a plain clamp would let it
// through.
INSTANTIATE_TEST_SUITE_P(Values, FillAndAlphaTest,
                         testing::Values(ClampCase{-0.5f, 0.0f}, ClampCase{0.0f, 0.0f},
                                         ClampCase{0.3f, 0.3f}, ClampCase{1.0f, 1.0f},
                                         ClampCase{1.7f, 1.0f},
                                         ClampCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         ClampCase{std::numeric_limits<float>::infinity(), 1.0f}));

}  // namespace
}  // namespace engine
