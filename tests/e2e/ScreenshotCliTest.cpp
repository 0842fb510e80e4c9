// `quellmoor screenshot` run as a user runs it, with no display.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Without --data-dir each picture starts from a fresh temporary data folder, removed after it:
// the same command draws the same picture, even while the player's game holds the player's
// folder, and nothing of the player's changes.
TEST(ScreenshotCliTest, EachPictureStartsFromAFreshDataFolderThatGoesWithIt) {
    testing_support::TempFolder temp;
    const std::filesystem::path player = temp.path() / "player";
    const std::filesystem::path scratch = temp.path() / "tmp";
    std::filesystem::create_directories(player);
    std::filesystem::create_directories(scratch);
    const int lock = open((player / "quellmoor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_TRUE(lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) << "the player's game is open";
    const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY QUELLMOOR_DATA_DIR='" +
                                    player.string() + "' TMPDIR='" + scratch.string() + "' ";
    std::vector<std::string> pictures;
    for (const char* name : {"a.png", "b.png"}) {
        const std::filesystem::path png = temp.path() / name;
        const RunResult run = testing_support::RunCommand(
            environment + QUELLMOOR_PROGRAM + " screenshot --out '" + png.string() +
            "' --size 160x90 --seconds 2 --autoplay --seed 1");
        if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
            GTEST_SKIP() << "no GL context can be made here: " << run.output;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the fresh folder is removed";
        pictures.push_back(FileBytes(png));
    }
    close(lock);
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]) << "the same command, the same picture";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(player),
                            std::filesystem::directory_iterator()),
              1)
        << "only the player's lock file is in the player's folder";
}

// The title's Continue and then the Play button, at their centres at 320 x 180 in window
// pixels from the top left, tapped in one frame as --press-play does; the first test below
// fails if the layout moves them.
constexpr const char* kPressPlay =
    "0.5 press 160 67\n0.5 release 160 67\n0.5 press 160 163\n0.5 release 160 163\n";

class ScreenshotInputTest : public ::testing::Test {
protected:
    // The picture after `seconds`, with `arguments` added; empty when no GL context exists.
    std::string Picture(const std::string& name, const std::string& seconds,
                        const std::string& arguments) {
        const std::filesystem::path png = temp.path() / (name + ".png");
        const RunResult run =
            RunProgram("screenshot --out '" + png.string() +
                       "' --size 320x180 --seed 3 --seconds " + seconds + " " + arguments);
        if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.output;
        return FileBytes(png);
    }
    std::string Script(const std::string& name, const std::string& text) {
        const std::filesystem::path file = temp.path() / name;
        std::ofstream(file) << text;
        return "--input '" + file.string() + "'";
    }

    testing_support::TempFolder temp;
};

TEST_F(ScreenshotInputTest, AScriptedTapOnPlayPressesItAsPressPlayDoes) {
    const std::string pressed = Picture("pressed", "2", "--press-play");
    if (pressed.empty()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    const std::string tapped =
        Picture("tapped", "2", Script("play.txt", std::string("# Play\n") + kPressPlay));
    const std::string untouched = Picture("untouched", "2", "");
    EXPECT_FALSE(tapped.empty());
    EXPECT_EQ(tapped, pressed) << "the tap pressed Play in the same frame";
    EXPECT_NE(tapped, untouched);
}

TEST_F(ScreenshotInputTest, AScriptedDragShootsAVolley) {
    const std::string played = Picture("played", "5.5", "--press-play");
    if (played.empty()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    const std::string shot = Picture(
        "shot", "5.5",
        Script("shot.txt", std::string(kPressPlay) +
                               // Esc closes the first run's help before the aim.
                               "4.9 key Escape\n5 press 200 90\n5 move 190 95\n5.2 move 120 130\n"
                               "5.3 release 120 130\n"));
    EXPECT_FALSE(shot.empty());
    EXPECT_NE(shot, played) << "the arrows are in the air";
}

TEST_F(ScreenshotInputTest, ABadInputFileIsOneLineNamingItsLineAndExitTwo) {
    const std::filesystem::path png = temp.path() / "never.png";
    const std::string input = Script("bad.txt", "0.5 key Space\n\n1 press 10\n");
    const RunResult run = RunProgram("screenshot --out '" + png.string() + "' " + input);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(testing_support::LineCount(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("bad.txt:3: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("X Y"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(ScreenshotCliTest, BadSizeOrMissingOutIsOneLineAndExitTwo) {
    for (const char* arguments : {"screenshot --out x.png --size 12", "screenshot"}) {
        const RunResult run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// The README's explosion picture: the bot wins the first level on a data folder, then
// docs/explosion-input.txt plays the second on it. An arrow opens the chest, its bomb is
// claimed, taken from the power-up bar in the next turn and shot into the enemy castle. By the
// picture's frame (20 s, as the README's command says) it has exploded, and a second before it
// had not, so the picture catches the smoke and the debris while they last.
class ExplosionPictureTest : public ::testing::Test {
protected:
    static constexpr const char* kPictureSeconds = "20";
    static constexpr const char* kSecondBefore = "19";

    // The game's log of a picture taken after `seconds` on a copy of the bot's data folder.
    std::string LogOfPicture(const char* seconds) {
        const std::filesystem::path data = temp.path() / (std::string("data-") + seconds);
        std::filesystem::copy(played, data, std::filesystem::copy_options::recursive);
        std::filesystem::remove(data / "quellmoor.log");
        const std::filesystem::path png =
            temp.path() / (std::string("explosion-") + seconds + ".png");
        const RunResult run =
            RunProgram("--data-dir '" + data.string() + "' screenshot --out '" + png.string() +
                       "' --seed 2 --seconds " + seconds + " --input '" + QUELLMOOR_SOURCE_DIR +
                       "/docs/explosion-input.txt'");
        if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
            noContext = true;
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return FileBytes(data / "quellmoor.log");
    }

    static bool Has(const std::string& log, const char* line) {
        return log.find(line) != std::string::npos;
    }

    testing_support::TempFolder temp;
    std::filesystem::path played = temp.path() / "played";
    bool noContext = false;
};

TEST_F(ExplosionPictureTest, TheScriptOpensTheChestAndItsBombExplodesJustBeforeThePicture) {
    const RunResult bot =
        RunProgram("--data-dir '" + played.string() + "' autoplay --levels 1 --seed 1");
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    ASSERT_NE(bot.output.find("level 1  Meadow  win"), std::string::npos) << bot.output;

    const std::string picture = LogOfPicture(kPictureSeconds);
    if (noContext) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    EXPECT_TRUE(Has(picture, "collided with arrow")) << "the chest is opened\n" << picture;
    EXPECT_TRUE(Has(picture, "bomb button clicked")) << "its bomb is taken from the bar";
    EXPECT_TRUE(Has(picture, "power up")) << "and explodes by the picture's frame";

    const std::string before = LogOfPicture(kSecondBefore);
    EXPECT_TRUE(Has(before, "bomb button clicked"));
    EXPECT_FALSE(Has(before, "power up")) << "the explosion is at most a second old";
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
