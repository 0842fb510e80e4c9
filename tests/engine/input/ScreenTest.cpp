/*
 * Checks the static Screen values: their defaults, how the setters replace them, and which values
 * the setters refuse.
 */
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Screen's state is static and outlives a test, so without this reset a size set in one would
    // break the defaults expected in another.
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAtTheDefaultSizeAndTakesTheWindowsSize) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 96.0f);

    Screen::SetSize(1920, 1080);
    Screen::SetDpi(144.0f);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::dpi(), 144.0f);
}

// One bad side rejects the whole pair: after (500, -1) the width is still 800, not 500. A density
// of 0 leaves the default 96.
TEST_F(ScreenTest, IgnoresEmptySizesAndDensities) {
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 500);
    Screen::SetSize(500, -1);
    Screen::SetDpi(0.0f);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::dpi(), 96.0f);
}

}  // namespace
}  // namespace engine
