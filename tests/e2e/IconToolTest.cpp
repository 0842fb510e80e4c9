// quellmoor-icon, which draws the game's icon offscreen from the game's own scene, run as
// packaging/make-icons runs it. The pixels are read back with ImageMagick.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::LineCount;
using testing_support::ProgramRun;

// Clearing both display variables makes the tool draw without a screen even when the tests run on
// a desktop. The arguments reach a shell as they stand, so callers quote their own paths.
ProgramRun RunIconTool(const std::string& arguments) {
    return testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                       QUELLMOOR_ICON_TOOL + " " + arguments + " < /dev/null");
}

// The alpha, 0 to 255, of the pixel at (x, y) from the top left.
int AlphaAt(const std::filesystem::path& png, int x, int y) {
    // ImageMagick's fx gives alpha as 0 to 1. Adding 0.5 before int() rounds to the nearest step:
    // 0.5 becomes 127.5 + 0.5 = 128.
    const ProgramRun run = testing_support::RunCommand(
        "convert '" + png.string() + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
        std::to_string(y) + "}.a+0.5)]' info:");
    // -1 lies outside 0 to 255, so a failed convert fails the checks for 0 as well as those for
    // 255 and cannot pass as a clear pixel.
    return run.exitCode == 0 ? std::stoi(run.output) : -1;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST(IconToolTest, DrawsASquareWithSeeThroughCornersAndASketchOfTheSameShapes) {
    testing_support::TempFolder temp;
    const std::filesystem::path png = temp.path() / "icon.png";
    const std::filesystem::path svg = temp.path() / "icon.svg";
    const ProgramRun run =
        RunIconTool("--size 64 --png '" + png.string() + "' --svg '" + svg.string() + "'");
    // Only exit code 1 together with this message skips the test. Other failures go on to the
    // assertion below and fail there.
    if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const ProgramRun format =
        testing_support::RunCommand("identify -format '%w %h %[channels]' '" + png.string() + "'");
    EXPECT_EQ(format.output, "64 64 srgba");
    // Corners: outside the rounded square. The middle of each side and the centre: inside.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(AlphaAt(png, x, y), 0) << x << "," << y;
    }
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{32, 32}, {32, 0}, {0, 32}, {63, 32}, {32, 63}}) {
        EXPECT_EQ(AlphaAt(png, x, y), 255) << x << "," << y;
    }
    std::ostringstream text;
    text << std::ifstream(svg).rdbuf();
    const std::string sketch = text.str();
    // rfind with position 0 can match only at the start of the text, so this is a prefix test that
    // does not search the whole sketch.
    EXPECT_EQ(
        sketch.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"", 0), 0u)
        << sketch.substr(0, 200);
    // The text stops at rx= so that the corner radius can change without breaking the test.
    EXPECT_NE(sketch.find("<clipPath id=\"icon\"><rect width=\"64\" height=\"64\" rx="),
              std::string::npos);
    // The keep's and the platform's faces and the archer's limbs, each an outline.
    EXPECT_GE(Count(sketch, "<polygon "), 20u);
    // The closing tag and its line break are 7 characters, so a sketch cut short or with text
    // after the tag fails here.
    EXPECT_EQ(sketch.substr(sketch.size() - 7), "</svg>\n");
}

TEST(IconToolTest, ArgumentsThatAreNotUnderstoodGiveOneLineAndExitTwo) {
    struct Case {
        std::string arguments;
        std::string says;
    };
    // 8 is below the lower limit of 16. 64px starts with a valid number, so it shows that the
    // whole word must be one. --png without a value gets the same answer as an unknown flag.
    const std::vector<Case> cases = {
        {"", "--png FILE.png is needed"},
        {"--png x.png --size 8", "--size: 8 is not a whole number from 16 to 4096"},
        {"--png x.png --size 64px", "--size: 64px is not a whole number"},
        {"--png", "--png is not understood"},
        {"--bogus x", "--bogus is not understood"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunIconTool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << run.output;
        EXPECT_EQ(LineCount(run.output), 1) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.rfind("quellmoor-icon: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
    }
}

}  // namespace
