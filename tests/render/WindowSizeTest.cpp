// The --size argument of play and screenshot.

#include <gtest/gtest.h>

#include <ostream>

#include "app/WindowSize.h"

namespace {

// One text for the parser and the result it must give; width and height are compared only when
// valid is true, so rejected rows just hold zeros.
struct SizeCase {
    const char* text;
    bool valid;
    int width;
    int height;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.text;
}

class WindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTest, ParsesTwoPositiveSidesOrNothing) {
    const SizeCase& c = GetParam();
    const std::optional<app::WindowSize> size = app::ParseWindowSize(c.text);
    // Must be an ASSERT: a valid case that came back empty stops here, before size is dereferenced
    // below.
    ASSERT_EQ(size.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

// 1x1 passes and 0x720 fails, so a side starts at 1; 99999x10 fails although both sides are
// positive, so there is an upper limit too; 1280x720x3 shows that trailing text rejects the whole
// argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeTest,
    ::testing::Values(SizeCase{"1280x720", true, 1280, 720}, SizeCase{"320x180", true, 320, 180},
                      SizeCase{"1x1", true, 1, 1}, SizeCase{"0x720", false, 0, 0},
                      SizeCase{"1280x", false, 0, 0}, SizeCase{"x720", false, 0, 0},
                      SizeCase{"1280*720", false, 0, 0}, SizeCase{"1280x720x3", false, 0, 0},
                      SizeCase{"-5x10", false, 0, 0}, SizeCase{"99999x10", false, 0, 0}));

}  // namespace
