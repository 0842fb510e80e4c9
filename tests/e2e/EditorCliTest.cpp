// `quellmoor edit` and `screenshot --edit` run as a user runs them, with no display: the
// editor driven by timed input saves a layout that `check` passes and the bot plays to a
// result; a damaged file is not written by a save the check would refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using RunResult = testing_support::ProgramRun;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EditorCliTest : public ::testing::Test {
protected:
    RunResult Run(const std::string& arguments) {
        return testing_support::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                           std::string(QUELLMOOR_PROGRAM) + " --data-dir " +
                                           Quoted(data) + " " + arguments);
    }
    // The editor opened on `file` for a moment, playing `input` (window pixels from the top
    // left, 1280x720), its last frame written.
    RunResult EditWithInput(const fs::path& file, const std::string& input) {
        const fs::path script = temp.path() / "input.txt";
        std::ofstream(script) << input;
        return Run("screenshot --seconds 0.8 --out " + Quoted(temp.path() / "editor.png") +
                   " --edit " + Quoted(file) + " --input " + Quoted(script));
    }

    testing_support::TempFolder temp;
    fs::path data = temp.path() / "data";
};

// Ctrl+S, as the input file spells it.
constexpr const char* kSave = "0.50 keydown Ctrl\n0.52 key S\n0.54 keyup Ctrl\n";

TEST_F(EditorCliTest, WithoutADisplayEditSaysSoInOneLine) {
    const RunResult run = Run("edit " + Quoted(temp.path() / "castle.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind("quellmoor: no display to edit on:", 0), 0u) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_FALSE(fs::exists(temp.path() / "castle.json"));
    EXPECT_FALSE(fs::exists(data)) << "nothing written";
}

TEST_F(EditorCliTest, ALayoutMadeInTheEditorPassesTheCheckAndTheBotPlaysItToAResult) {
    const fs::path file = temp.path() / "new-castle.json";
    // The platform tool, then the field left of the castle, then Ctrl+S.
    const RunResult edited = EditWithInput(file,
                                           "0.10 press 1205 184\n0.12 release 1205 184\n"
                                           "0.20 press 355 470\n0.22 release 355 470\n" +
                                               std::string(kSave));
    if (edited.exitCode == 1 && edited.output.find("no GL context") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << edited.output;
    }
    ASSERT_EQ(edited.exitCode, 0) << edited.output;
    ASSERT_TRUE(fs::exists(file)) << edited.output;
    const std::string saved = Bytes(file);
    EXPECT_NE(saved.find("\"name\": \"New Castle\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"balloonType\": \"red\""), std::string::npos) << "a platform: " << saved;

    const RunResult checked = Run("check " + Quoted(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_NE(checked.output.find("layout ok"), std::string::npos) << checked.output;

    const RunResult played = Run("autoplay --levels 1 --seed 2 --level " + Quoted(file));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.rfind("level 1  New Castle  ", 0), 0u) << played.output;
    EXPECT_TRUE(played.output.find("  win  ") != std::string::npos ||
                played.output.find("  loss  ") != std::string::npos)
        << played.output;
}

TEST_F(EditorCliTest, ASaveOfADamagedFileThatStillHasItsProblemsWritesNothing) {
    const fs::path file = temp.path() / "damaged.json";
    const std::string damaged =
        "{\"name\": \"Damaged\", \"position\": [0, 0, 0], \"rotation\": [0, 0, 0],\n"
        " \"enemyCastle\": {\"position\": [28, 0, 0], \"parts\": [{\"type\": \"storey\",\n"
        "  \"position\": [0, 0, 0], \"size\": [3, 3, 2],\n"
        "  \"slots\": [{\"position\": [0, 3, 0], \"archre\": 0}]}]}}\n";
    std::ofstream(file) << damaged;
    const RunResult edited = EditWithInput(file, kSave);
    if (edited.exitCode == 1 && edited.output.find("no GL context") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << edited.output;
    }
    ASSERT_EQ(edited.exitCode, 0) << edited.output;
    EXPECT_TRUE(fs::exists(temp.path() / "editor.png"));
    EXPECT_EQ(Bytes(file), damaged);
}

}  // namespace
