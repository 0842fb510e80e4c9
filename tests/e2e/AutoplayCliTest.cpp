// `quellmoor autoplay` run as a user runs it: the bot plays levels headless.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::ProgramRun;

ProgramRun Autoplay(const testing_support::TempFolder& data, const std::string& arguments) {
    return testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                       QUELLMOOR_PROGRAM + " --data-dir '" + data.path().string() +
                                       "' autoplay " + arguments);
}

using testing_support::Lines;

TEST(AutoplayCliTest, PlaysTheLevelsAndSumsThemUpInJson) {
    testing_support::TempFolder data;
    const ProgramRun run = Autoplay(data, "--levels 2 --seed 1 --json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0].rfind("level 1  Meadow  ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2  ", 0), 0u) << lines[1];
    const nlohmann::json summary = nlohmann::json::parse(lines[2], nullptr, false);
    ASSERT_TRUE(summary.is_object()) << lines[2];
    for (const char* key : {"levels", "wins", "losses", "volleys", "sim_seconds", "wall_seconds",
                            "coins", "coins_earned", "level_count"}) {
        EXPECT_TRUE(summary.contains(key)) << key;
    }
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["wins"].get<int>() + summary["losses"].get<int>(), 2);
    EXPECT_GE(summary["volleys"].get<int>(), 2);
    EXPECT_EQ(summary["level_count"], summary["wins"]) << "each won level is counted and stored";
    EXPECT_GT(summary["sim_seconds"].get<double>(), 0.0);
    EXPECT_EQ(lines[2].find("\"levels\""), 1u) << "the keys in the documented order";
    // "coins" is the wallet after the upgrades the bot bought; what the levels earned is
    // "coins_earned", the sum of the level lines' "coins +N".
    int earned = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        earned += std::stoi(lines[i].substr(lines[i].rfind("coins +") + 7));
    }
    EXPECT_EQ(summary.value("coins_earned", -1), earned);
    EXPECT_GT(earned, 0);
    // Seconds to the millisecond, with no float noise after them.
    const std::regex millis("\"(sim|wall)_seconds\":[0-9]+(\\.[0-9]{1,3})?[,}]");
    EXPECT_EQ(std::distance(std::sregex_iterator(lines[2].begin(), lines[2].end(), millis),
                            std::sregex_iterator()),
              2)
        << lines[2];
}

// Each level in the summary as its line says it, and the lists adding up to the totals.
TEST(AutoplayCliTest, JsonListsEachLevelAsItsLineSaysIt) {
    testing_support::TempFolder data;
    const ProgramRun run = Autoplay(data, "--levels 3 --seed 2 --skill 0.3 --json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_GE(lines.size(), 2u) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(lines.back(), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << lines.back();
    const nlohmann::json& levels = summary["level_results"];
    ASSERT_TRUE(levels.is_array()) << lines.back();
    ASSERT_EQ(levels.size(), lines.size() - 1);
    int wins = 0, volleys = 0, coins = 0, lost = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& level = levels[i];
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.1f", level["game_seconds"].get<double>());
        const std::string said = "level " + std::to_string(level["level"].get<int>()) + "  " +
                                 level["layout"].get<std::string>() + "  " +
                                 (level["won"].get<bool>() ? "win" : "loss") + "  volleys " +
                                 std::to_string(level["volleys"].get<int>()) + "  game " + seconds +
                                 " s  coins +" + std::to_string(level["coins_earned"].get<int>());
        EXPECT_EQ(lines[i], said);
        wins += level["won"].get<bool>() ? 1 : 0;
        volleys += level["volleys"].get<int>();
        coins += level["coins_earned"].get<int>();
        lost += level["archers_lost"].get<int>();
        // Three levels leave every upgrade far from its top: each has a price.
        ASSERT_TRUE(level["next_upgrade_price"].is_number_integer()) << level.dump();
        EXPECT_GT(level["next_upgrade_price"].get<int>(), 0) << level.dump();
    }
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_EQ(summary["volleys"], volleys);
    EXPECT_EQ(summary["coins_earned"], coins);
    EXPECT_EQ(summary["statistics"]["archers_lost"], lost);
}

TEST(AutoplayCliTest, SameSeedPlaysTheSameAndAStoredRunGoesOn) {
    testing_support::TempFolder first, second;
    const ProgramRun a = Autoplay(first, "--levels 2 --seed 7 --json");
    const ProgramRun b = Autoplay(second, "--levels 2 --seed 7 --json");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const std::vector<std::string> linesA = Lines(a.output), linesB = Lines(b.output);
    ASSERT_EQ(linesA.size(), 3u) << a.output;
    ASSERT_EQ(linesB.size(), 3u) << b.output;
    EXPECT_EQ(linesA[0], linesB[0]);
    EXPECT_EQ(linesA[1], linesB[1]);
    nlohmann::json summaryA = nlohmann::json::parse(linesA[2]);
    nlohmann::json summaryB = nlohmann::json::parse(linesB[2]);
    summaryA.erase("wall_seconds");
    summaryB.erase("wall_seconds");
    EXPECT_EQ(summaryA, summaryB) << "the same apart from the wall time";
    // A won level is counted and stored; a lost one is played again.
    const int stored = summaryA["level_count"].get<int>();
    const ProgramRun more = Autoplay(first, "--levels 1 --seed 7");
    ASSERT_EQ(more.exitCode, 0) << more.output;
    EXPECT_EQ(more.output.rfind("level " + std::to_string(stored + 1) + "  ", 0), 0u)
        << "goes on from the stored level: " << more.output;
}

// The summary's "statistics" are what the bot's data folder has stored over all its runs: the
// levels and coins of this run added to those of the run before.
TEST(AutoplayCliTest, TheSummaryGivesTheStoredStatisticsOfEveryRunOnTheFolder) {
    testing_support::TempFolder data;
    const ProgramRun a = Autoplay(data, "--levels 2 --seed 3 --json");
    const ProgramRun b = Autoplay(data, "--levels 1 --seed 4 --json");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const nlohmann::json first = nlohmann::json::parse(Lines(a.output).back(), nullptr, false);
    const nlohmann::json second = nlohmann::json::parse(Lines(b.output).back(), nullptr, false);
    ASSERT_TRUE(first.contains("statistics")) << a.output;
    ASSERT_TRUE(second.contains("statistics")) << b.output;
    const nlohmann::json& once = first["statistics"];
    const nlohmann::json& twice = second["statistics"];
    EXPECT_EQ(once["levels_won"], first["wins"]);
    EXPECT_EQ(once["levels_lost"], first["losses"]);
    EXPECT_EQ(once["coins_earned"], first["coins_earned"]);
    // The summary's volleys are both sides'; the statistics count the player's.
    EXPECT_GT(once["volleys"].get<int>(), 0);
    EXPECT_LT(once["volleys"].get<int>(), first["volleys"].get<int>());
    EXPECT_GE(once["arrows_shot"].get<int>(), once["volleys"].get<int>());
    EXPECT_LE(once["hits"].get<int>(), once["arrows_shot"].get<int>());
    EXPECT_EQ(once["accuracy_percent"].get<int>(),
              once["hits"].get<int>() * 100 / once["arrows_shot"].get<int>());
    EXPECT_EQ(twice["levels_won"].get<int>(),
              once["levels_won"].get<int>() + second["wins"].get<int>());
    EXPECT_EQ(twice["levels_lost"].get<int>(),
              once["levels_lost"].get<int>() + second["losses"].get<int>());
    EXPECT_EQ(twice["coins_earned"].get<int>(),
              once["coins_earned"].get<int>() + second["coins_earned"].get<int>());
    EXPECT_GE(twice["seconds_played"].get<int>(), once["seconds_played"].get<int>());
    EXPECT_EQ(once["best_level"].get<int>(),
              first["wins"].get<int>() > 0 ? first["level_count"].get<int>() : 0)
        << "the bot wins its levels in order";
}

// The stored value of `key` in the data folder's preference store; -1 when absent.
int StoredInt(const testing_support::TempFolder& data, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2((data.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(query) == SQLITE_ROW) {
            value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

nlohmann::json WithoutWallTime(const std::string& line) {
    nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
    if (summary.is_object()) {
        summary.erase("wall_seconds");
    }
    return summary;
}

// Normal is the authored game: a run on it plays exactly as a run that names no difficulty.
// The choice is a setting of its own key, and a later run without the option keeps it.
TEST(AutoplayCliTest, NormalPlaysAsTheAuthoredGameAndTheChoiceIsStored) {
    testing_support::TempFolder plain, normal, hard;
    const ProgramRun a = Autoplay(plain, "--levels 3 --seed 5 --skill 0.5 --json");
    const ProgramRun b =
        Autoplay(normal, "--levels 3 --seed 5 --skill 0.5 --json --difficulty normal");
    const ProgramRun c = Autoplay(hard, "--levels 3 --seed 5 --skill 0.5 --json --difficulty hard");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    ASSERT_EQ(c.exitCode, 0) << c.output;
    std::vector<std::string> linesA = Lines(a.output), linesB = Lines(b.output),
                             linesC = Lines(c.output);
    ASSERT_EQ(linesA.size(), 4u) << a.output;
    ASSERT_EQ(linesB.size(), 4u) << b.output;
    ASSERT_EQ(linesC.size(), 4u) << c.output;
    EXPECT_EQ(WithoutWallTime(linesA.back()), WithoutWallTime(linesB.back()));
    linesA.pop_back();
    linesB.pop_back();
    linesC.pop_back();
    EXPECT_EQ(linesA, linesB) << "normal changes nothing";
    EXPECT_NE(linesA, linesC) << "hard is another game";

    EXPECT_EQ(StoredInt(plain, "quellmoor_setting_difficulty"), -1) << "nothing chosen";
    EXPECT_EQ(StoredInt(normal, "quellmoor_setting_difficulty"), 1);
    EXPECT_EQ(StoredInt(hard, "quellmoor_setting_difficulty"), 2);
    ASSERT_EQ(Autoplay(hard, "--levels 1").exitCode, 0);
    EXPECT_EQ(StoredInt(hard, "quellmoor_setting_difficulty"), 2) << "kept without the option";
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(AutoplayCliTest, StoreThatRefusesAWriteStopsTheRunWithOneLineNamingFileAndReason) {
    testing_support::TempFolder data;
    ASSERT_EQ(Autoplay(data, "--levels 1").exitCode, 0);
    // No file may grow: a full disk as even root meets it (a read-only file is no obstacle to
    // root). The log file's own complaint about it may come too.
    const ProgramRun run = testing_support::RunCommand(
        std::string("sh -c \"trap '' XFSZ; ulimit -f 0; exec env -u DISPLAY -u WAYLAND_DISPLAY ") +
        QUELLMOOR_PROGRAM + " --data-dir '" + data.path().string() +
        "' autoplay --levels 2 --json\"");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string failure =
        "quellmoor: preference store " + (data.path() / "prefs.sqlite3").string() + ": cannot ";
    EXPECT_EQ(Occurrences(run.output, failure), 1) << run.output;
    EXPECT_NE(run.output.find(": disk I/O error (File too large)\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("\"levels\""), std::string::npos) << "no summary of a failed run";
}

// What a terminal shows of `text` written to it: a carriage return goes to the start of the
// line, ESC [ K erases the rest of it, a line feed starts the next.
std::vector<std::string> Screen(const std::string& text) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string& line = lines.back();
        if (text.compare(i, 3, "\x1b[K") == 0) {
            line.resize(std::min(line.size(), column));
            i += 2;
        } else if (text[i] == '\r') {
            column = 0;
        } else if (text[i] == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            if (column < line.size()) {
                line[column] = text[i];
            } else {
                line += text[i];
            }
            ++column;
        }
    }
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// On a terminal a long run draws a progress bar; the level lines, and a log line that comes
// while the bar shows (a correction of a stored value read at the first level's end), each
// get a line of their own, and the bar is drawn again below them.
TEST(AutoplayCliTest, ProgressBarMakesWayForEveryLineOnATerminal) {
    if (testing_support::RunCommand("script --version").exitCode != 0) {
        GTEST_SKIP() << "no script command to run the program on a terminal";
    }
    testing_support::TempFolder data;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO prefs VALUES('level_count', -1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const ProgramRun run = testing_support::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY script -qec \"" + std::string(QUELLMOOR_PROGRAM) +
        " --data-dir '" + data.path().string() + "' autoplay --levels 5\" /dev/null < /dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> screen = Screen(run.output);
    ASSERT_EQ(screen.size(), 7u) << run.output;
    EXPECT_EQ(screen[0],
              "stored preference \"level_count\" is -1, outside 0 to 2147483647; using 0");
    for (int level = 1; level <= 5; ++level) {
        const std::string& line = screen[static_cast<std::size_t>(level)];
        EXPECT_EQ(line.rfind("level " + std::to_string(level) + "  ", 0), 0u) << line;
        EXPECT_EQ(line.find('['), std::string::npos) << line;
    }
    EXPECT_EQ(screen[6], "[" + std::string(30, '#') + "] 5/5 levels");
}

TEST(AutoplayCliTest, BadOptionsAreOneLineAndExitTwo) {
    testing_support::TempFolder data;
    for (const char* arguments : {"--levels 0", "--skill 1.5", "--seed x", "--turbo",
                                  "--difficulty brutal", "--difficulty Easy", "--difficulty"}) {
        const ProgramRun run = Autoplay(data, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.output;
        EXPECT_EQ(testing_support::LineCount(run.output), 1) << run.output;
    }
}

}  // namespace
