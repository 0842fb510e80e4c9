// `quellmoor screenshot` run as a user runs it, with no display.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using RunResult = testing_support::ProgramRun;

// Always without a display, whatever the machine has.
RunResult RunProgram(const std::string& arguments) {
    return testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                       QUELLMOOR_PROGRAM + " " + arguments);
}

std::string Head(const std::filesystem::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

TEST(ScreenshotCliTest, WritesAPngOfTheAskedSizeWithoutADisplay) {
    testing_support::TempFolder temp;
    const std::filesystem::path png = temp.path() / "shot.png";
    const RunResult run =
        RunProgram("--data-dir '" + (temp.path() / "data").string() + "' screenshot --out '" +
                   png.string() + "' --size 320x180 --seconds 0.5 --seed 7");
    if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string head = Head(png, 24);
    ASSERT_EQ(head.size(), 24u);
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // The IHDR chunk: width and height, big-endian.
    const auto side = [&](std::size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) |
               static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(side(16), 320);
    EXPECT_EQ(side(20), 180);
}

TEST(ScreenshotCliTest, BadSizeOrMissingOutIsOneLineAndExitTwo) {
    for (const char* arguments : {"screenshot --out x.png --size 12", "screenshot"}) {
        const RunResult run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(ScreenshotCliTest, WithoutADisplayThePlainCommandLetsTheBotPlayThreeLevels) {
    testing_support::TempFolder temp;
    const RunResult run = RunProgram("--data-dir '" + (temp.path() / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testing_support::LineCount(run.output), 3) << run.output;
    EXPECT_EQ(run.output.rfind("level 3  ", std::string::npos) != std::string::npos, true)
        << run.output;
}

}  // namespace
