// Single layout files through the program: check FILE..., autoplay --level and play --level.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::SeparateRun;

const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

// Every key and value of a preference file, in key order.
std::vector<std::string> StoredRows(const fs::path& file) {
    // A file that cannot be opened gives an empty list, not an error. Opening read-only also means
    // that a missing store is not created by looking at it.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &query, nullptr);
        // The query stays null if the statement cannot be prepared, for instance when the table is
        // missing. The loop is then skipped, and finalizing null does nothing.
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            // SQLite's text pointer is valid only until the next step, so the key is copied into a
            // string within the same pass.
            rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) +
                           std::string("=") + std::to_string(sqlite3_column_int64(query, 1)));
        }
        sqlite3_finalize(query);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // branch. Closing null does nothing.
    sqlite3_close(db);
    return rows;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each call parses the shipped file anew, so a test can alter its copy without changing what the
// next call returns.
json Meadow() {
    return json::parse(FileBytes(kShipped / "levels" / "01-meadow.json"));
}

// Runs the program with stdout and stderr kept apart, because the tests check reports on one and
// errors on the other. With the display variables cleared, play has to stop for want of a display,
// also on a desktop.
SeparateRun Quellmoor(const fs::path& data, const std::string& command) {
    return testing_support::RunCommandApart(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                            QUELLMOOR_PROGRAM + " --data-dir '" + data.string() +
                                            "' " + command);
}

using testing_support::Lines;

class LevelFileCliTest : public ::testing::Test {
protected:
    // A layout file in the test's folder.
    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of its statement, so the bytes are on
        // disk before the program is started on the file.
        const fs::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path WriteJson(const std::string& name, const json& layout) {
        return Write(name, layout.dump(2));
    }

    // Must stay above data, which is built from its path: members are initialised in the order of
    // their declaration.
    testing_support::TempFolder folder;
    // Only the path is made here, not the folder. Tests take its absence after a run as proof that
    // the program wrote nothing.
    const fs::path data = folder.path() / "data";
};

TEST_F(LevelFileCliTest, CheckNamesEachFilesProblemsAndFailsIfAnyFileDoes) {
    json wide = Meadow();
    // The width of 11 is one past the upper limit of 10, while the other two sizes are within
    // their limits, so only x is at fault.
    wide["enemyCastle"]["parts"][0]["size"] = {11, 2, 2};
    json stranger = Meadow();
    stranger["enemyCastle"]["parts"][0]["slots"][0]["archer"] = 7;
    const fs::path good = WriteJson("good.json", Meadow());
    const fs::path empty = Write("empty.json", "");
    const fs::path broken = Write("broken.json", "{\"name\": \"Meadow\",");
    const fs::path wideFile = WriteJson("wide.json", wide);
    const fs::path strangerFile = WriteJson("stranger.json", stranger);
    const fs::path missing = folder.path() / "missing.json";

    // The good file comes first and the faulty ones follow, so the run also shows that one bad
    // file does not stop the check of those after it.
    const SeparateRun all =
        Quellmoor(data, "check '" + good.string() + "' '" + empty.string() + "' '" +
                            broken.string() + "' '" + wideFile.string() + "' '" +
                            strangerFile.string() + "' '" + missing.string() + "'");
    EXPECT_EQ(all.exitCode, 1);
    const std::vector<std::string> expected{
        good.string() + ": layout ok",
        empty.string() + ": is not valid JSON",
        broken.string() + ": is not valid JSON",
        wideFile.string() +
            ": field \"enemyCastle.parts[0].size\": expected a size of x 1 to 10, y 0.3 to 8, z 1 "
            "to 3, got an array",
        strangerFile.string() +
            ": field \"enemyCastle.parts[0].slots[0].archer\": expected a whole number from 0 to "
            "3, got 7",
        missing.string() + ": cannot be read (missing or not a file)",
    };
    // Comparing whole lists fixes the number of lines and their order, which is that of the
    // arguments.
    EXPECT_EQ(Lines(all.out), expected) << all.err;

    const SeparateRun one = Quellmoor(data, "check '" + good.string() + "'");
    EXPECT_EQ(one.exitCode, 0) << one.out << one.err;
    EXPECT_EQ(one.out, good.string() + ": layout ok\n");
    EXPECT_EQ(Quellmoor(data, "check").out, "assets ok\n") << "without files: the assets";
    // Covers the three runs above together, since they share the same data path.
    EXPECT_FALSE(fs::exists(data)) << "check writes nothing";
}

TEST_F(LevelFileCliTest, BadLevelFileStopsPlayAndAutoplayBeforeAnythingIsWritten) {
    json twoFaults = Meadow();
    twoFaults["enemyCastle"]["parts"][0]["type"] = "tower";
    // The inner braces make one chest object inside the array. It has two faults: a count of -1
    // and no numberOfHammer. With the wrong part type that makes the three expected lines.
    twoFaults["chests"] = json::array({{{"position", {20, 0, 0}}, {"numberOfBombs", -1}}});
    const fs::path file = WriteJson("faults.json", twoFaults);
    const std::vector<std::string> expected{
        "quellmoor: " + file.string() +
            ": field \"enemyCastle.parts[0].type\": expected \"storey\" or \"block\", got "
            "\"tower\"",
        "quellmoor: " + file.string() +
            ": field \"chests[0].numberOfBombs\": expected a whole number from 0 to 99, got -1",
        "quellmoor: " + file.string() +
            ": field \"chests[0].numberOfHammer\": expected a whole number from 0 to 99: missing",
    };
    // Both commands end in --level, because the quoted file is appended as its value.
    for (const std::string command : {"autoplay --levels 1 --level", "play --level"}) {
        SCOPED_TRACE(command);
        const SeparateRun run = Quellmoor(data, command + " '" + file.string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        // The three faults must come out in one run, in this order. The run has no display, so
        // seeing these lines and not the display message shows that the file is checked first.
        EXPECT_EQ(Lines(run.err), expected) << "before the display is looked for";
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(data)) << "nothing written";
    }
}

TEST_F(LevelFileCliTest, AGoodLevelFileWithoutADisplaySaysSoAndWritesNothing) {
    const fs::path file = WriteJson("good.json", Meadow());
    const SeparateRun run = Quellmoor(data, "play --level '" + file.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    // Only the start of the line is compared, and the next check makes sure that it is the only
    // line.
    EXPECT_EQ(run.err.rfind("quellmoor: no display to play on", 0), 0u) << run.err;
    EXPECT_EQ(testing_support::LineCount(run.err), 1) << run.err;
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(LevelFileCliTest, AutoplayReplaysTheLayoutOnAFreshProgressAndLeavesTheStoredOneAlone) {
    // A data folder with progress of its own: one level played and stored.
    const SeparateRun before = Quellmoor(data, "autoplay --levels 1 --seed 2");
    ASSERT_EQ(before.exitCode, 0) << before.err;
    // The rows, not the file's bytes: opening the store for the settings' copy switches its
    // journal mode and back, which rewrites the header.
    const std::vector<std::string> stored = StoredRows(data / "prefs.sqlite3");
    // StoredRows also gives an empty list on failure, so without this check the later comparison
    // could pass by setting nothing against nothing.
    ASSERT_FALSE(stored.empty());

    json layout = Meadow();
    layout["name"] = "Two Archers";
    // The key is removed rather than set to null, so this also plays a slot that does not mention
    // an archer. The new name lets the output prove which layout was played.
    layout["enemyCastle"]["parts"][0]["slots"][1].erase("archer");
    const fs::path file = WriteJson("two-archers.json", layout);
    // The second pass would not start at level 1 if the first had kept its progress.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const SeparateRun played =
            Quellmoor(data, "autoplay --levels 2 --seed 4 --json --level '" + file.string() + "'");
        ASSERT_EQ(played.exitCode, 0) << played.err;
        const std::vector<std::string> lines = Lines(played.out);
        // Two levels give two lines, and --json adds the summary as the third.
        ASSERT_EQ(lines.size(), 3u) << played.out;
        // The two spaces after the name are part of the match, so a longer name that merely begins
        // with Two Archers would fail.
        EXPECT_EQ(lines[0].rfind("level 1  Two Archers  ", 0), 0u) << "a fresh progress each run";
        EXPECT_EQ(lines[1].rfind("level 2  Two Archers  ", 0), 0u) << "the same layout again";
        const json summary = json::parse(lines[2]);
        EXPECT_EQ(summary["levels"], 2);
        for (const json& level : summary["level_results"]) {
            EXPECT_EQ(level["layout"], "Two Archers");
        }
        EXPECT_EQ(StoredRows(data / "prefs.sqlite3"), stored) << "the stored progress untouched";
    }
}

}  // namespace
