// `quellmoor balance` run as a user runs it: a small fixed set of runs, their report against
// what the same autoplay runs print, bad arguments, and the page drawn by headless Chromium.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunCommand;
using testing_support::RunCommandApart;
using testing_support::TempFolder;

// Every command in these tests starts with this. It unsets the display variables, so that the
// program runs the same with or without a desktop.
const std::string kProgram = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUELLMOOR_PROGRAM;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    // A missing file gives an empty string and no error, which is why the report is checked for
    // being empty before it is searched.
    text << in.rdbuf();
    return text.str();
}

// Empty lines are passed over, so a trailing blank line does not hide the JSON summary that
// `autoplay --json` prints after its level lines.
std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

std::string Fixed(double value) {
    char text[32];
    // One decimal, the form in which the page shows its averages: 5 wins in 6 levels are 83.333
    // percent and become "83.3".
    std::snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

// Two seeds at two skills, three levels each: made once for the cases that read it.
class BalanceCliTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come first, because `out()` builds its path from `folder_`.
        folder_ = std::make_unique<TempFolder>();
        // The exit code is not checked here; each test that uses the run asserts it first.
        run_ = std::make_unique<testing_support::SeparateRun>(RunCommandApart(
            kProgram +
            " balance --seeds 2 --levels 3 --skills 0,1 --difficulty normal --jobs 2 "
            "--out '" +
            out().string() + "'"));
    }
    static void TearDownTestSuite() {
        run_.reset();
        folder_.reset();
    }
    // Only names the folder. Nothing here creates it, that is left to the program.
    static std::filesystem::path out() { return folder_->path() / "report"; }

    // What `autoplay --json` prints for one of the report's runs, on a fresh data folder.
    static nlohmann::json Autoplay(int seed, const char* skill) {
        // A new folder for each call, so no coins, upgrades or progress from another seed or skill
        // reach this run.
        TempFolder data;
        const testing_support::SeparateRun run = RunCommandApart(
            kProgram + " --data-dir '" + data.path().string() + "' autoplay --levels 3 --seed " +
            std::to_string(seed) + " --skill " + skill + " --difficulty normal --json");
        // Not an ASSERT, because those return without a value and this function has to return one.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Output that does not parse becomes a discarded value instead of an exception, and the
        // caller's check for `level_results` then fails with a clear message.
        return nlohmann::json::parse(LastLine(run.out), nullptr, false);
    }

    static std::unique_ptr<TempFolder> folder_;
    static std::unique_ptr<testing_support::SeparateRun> run_;
};

std::unique_ptr<TempFolder> BalanceCliTest::folder_;
std::unique_ptr<testing_support::SeparateRun> BalanceCliTest::run_;

TEST_F(BalanceCliTest, ResultsAndReportHoldWhatTheAutoplayRunsPrint) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    // Two seeds at two skills and one difficulty make 4 runs, and three levels in each make 12.
    EXPECT_NE(run_->out.find("(12 levels in 4 runs)"), std::string::npos) << run_->out;
    const std::string csv = ReadText(out() / "results.csv");
    const std::string html = ReadText(out() / "report.html");
    ASSERT_FALSE(html.empty());
    // Collects the rows of all four runs in the order the CSV must have: skill 0 with seeds 1 and
    // 2, then skill 1 with the same.
    std::string expected;
    for (const char* skill : {"0", "1"}) {
        // Starts again for each skill, because the report's series joins the seeds of one skill: 2
        // seeds with 3 levels each give 6 levels per row.
        int levels = 0, wins = 0, volleys = 0, coins = 0;
        // `--seeds 2` stands for the seeds 1 and 2, so these are the runs to repeat.
        for (int seed : {1, 2}) {
            const nlohmann::json summary = Autoplay(seed, skill);
            ASSERT_TRUE(summary.contains("level_results")) << summary.dump();
            for (const nlohmann::json& level : summary["level_results"]) {
                char seconds[32];
                std::snprintf(seconds, sizeof(seconds), "%.3f",
                              level["game_seconds"].get<double>());
                // May be null, in which case the CSV column is left empty, not filled with 0.
                const auto& price = level["next_upgrade_price"];
                expected += std::string("normal,") + skill + "," + std::to_string(seed) + "," +
                            std::to_string(level["level"].get<int>()) + "," +
                            level["layout"].get<std::string>() + "," +
                            (level["won"].get<bool>() ? "1" : "0") + "," +
                            std::to_string(level["volleys"].get<int>()) + "," + seconds + "," +
                            std::to_string(level["coins_earned"].get<int>()) + "," +
                            (price.is_null() ? "" : std::to_string(price.get<int>())) + "," +
                            std::to_string(level["archers_lost"].get<int>()) + "\n";
                ++levels;
                wins += level["won"].get<bool>() ? 1 : 0;
                volleys += level["volleys"].get<int>();
                coins += level["coins_earned"].get<int>();
            }
            EXPECT_EQ(summary["level_results"].size(), 3u);
        }
        // The series' row over all its levels.
        const std::string row = std::string("<tr data-all=\"all\" data-series=\"normal ") + skill +
                                "\"><td>all</td><td>normal " + skill + "</td><td>" +
                                std::to_string(levels) + "</td><td>" +
                                Fixed(100.0 * wins / levels) + "</td><td>" +
                                Fixed(1.0 * volleys / levels) + "</td>";
        // The start of the page is added to the message, cut to 2000 characters to keep it
        // readable.
        EXPECT_NE(html.find(row), std::string::npos) << row << "\n" << html.substr(0, 2000);
        const std::string coinsCell = "</td><td>" + Fixed(1.0 * coins / levels) + "</td><td>";
        // The search begins at the row found above, so equal cells earlier in the page do not
        // count. If the row is missing, the search starts at `npos` and fails as well.
        EXPECT_NE(html.find(coinsCell, html.find(row)), std::string::npos) << coinsCell;
    }
    // Drops the header line and compares all the rest, so extra, missing or reordered rows fail
    // too.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), expected);
}

TEST_F(BalanceCliTest, PageRendersInHeadlessChromium) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const std::filesystem::path shot = folder_->path() / "report.png";
    // The browser gets its own profile inside the test folder, so it neither uses nor changes the
    // user's.
    const testing_support::ProgramRun drawn = RunCommand(
        "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir='" +
        (folder_->path() / "chromium").string() + "' --window-size=1000,1400 --screenshot='" +
        shot.string() + "' 'file://" + (out() / "report.html").string() + "'");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    // A blank page has one colour; the charts' lines, text and table many.
    const testing_support::ProgramRun colours =
        RunCommand("identify -format '%w %h %k' '" + shot.string() + "'");
    // `identify` prints the width, the height and the number of different colours, which are read
    // back in that order below.
    ASSERT_EQ(colours.exitCode, 0) << colours.output;
    int width = 0, height = 0, count = 0;
    // All three numbers must be read; with fewer, the checks below would compare the zeros set
    // above.
    ASSERT_EQ(std::sscanf(colours.output.c_str(), "%d %d %d", &width, &height, &count), 3)
        << colours.output;
    // The picture has the size given in `--window-size`.
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 1400);
    EXPECT_GT(count, 50) << "a blank or nearly blank picture";
}

TEST(BalanceCliArgumentsTest, BadArgumentsGetOneLineAndWriteNothing) {
    const struct {
        const char* arguments;
        int exitCode;
        // A part of the message, not the whole, so the wording around it may change.
        const char* says;
    } cases[] = {
        {"--levels 2", 2, "--seeds is required"},
        {"--seeds 1", 2, "--levels is required"},
        {"--seeds 0 --levels 2", 2, "--seeds: 0 is out of range"},
        {"--seeds 1 --levels x", 2, "--levels: x is not a number"},
        {"--seeds 1 --levels 2 --skills 0,,1", 2, "--skills: '0,,1' has an empty item"},
        {"--seeds 1 --levels 2 --skills 0,1.5", 2, "--skills: 1.5 is out of range"},
        {"--seeds 1 --levels 2 --difficulty normal,hrd", 2,
         "--difficulty: hrd is not a difficulty"},
        {"--seeds 1 --levels 2 --jobs 0", 2, "--jobs: 0 is out of range"},
        {"--seeds 1 --levels 2 --colour red", 2, "--colour"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::filesystem::path out = folder.path() / "report";
        const testing_support::SeparateRun run =
            RunCommandApart(kProgram + " balance " + c.arguments + " --out '" + out.string() + "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        EXPECT_EQ(testing_support::LineCount(run.err), 1) << c.arguments << "\n" << run.err;
        // `rfind` with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(run.err.rfind("quellmoor: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
        // Arguments must be refused before the report folder is made, so even an empty folder is a
        // failure.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
}

TEST(BalanceCliArgumentsTest, RunThatFailsIsNamedInOneLineAndNoReportIsWritten) {
    TempFolder folder;
    const std::filesystem::path out = folder.path() / "report";
    const testing_support::SeparateRun run =
        RunCommandApart(kProgram + " --assets '" + (folder.path() / "no-assets").string() +
                        "' balance --seeds 1 --levels 1 --skills 1 --out '" + out.string() + "'");
    // Exit code 1 and not 2: the arguments are valid, and it is the run itself that fails.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(testing_support::LineCount(run.err), 1) << run.err;
    // The failed run's own message, with its own "quellmoor: ", is put after the text that names
    // the seed, skill and difficulty, and the whole still fits on one line.
    EXPECT_EQ(run.err.rfind("quellmoor: the run at seed 1, skill 1, normal ended with exit code 1: "
                            "quellmoor: ",
                            0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find("no-assets"), std::string::npos) << run.err;
    // Only the page is looked for, so the folder itself may exist by now.
    EXPECT_FALSE(std::filesystem::exists(out / "report.html"));

    const std::filesystem::path blocked = folder.path() / "a-file";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the program starts. A plain file where a parent folder is needed makes creating the report
    // folder fail.
    std::ofstream(blocked) << "x";
    const testing_support::SeparateRun refused = RunCommandApart(
        kProgram + " balance --seeds 1 --levels 1 --out '" + (blocked / "report").string() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(
        refused.err.rfind(
            "quellmoor: cannot make the report folder " + (blocked / "report").string() + ": ", 0),
        0u)
        << refused.err;
    EXPECT_EQ(testing_support::LineCount(refused.err), 1) << refused.err;
}

}  // namespace
