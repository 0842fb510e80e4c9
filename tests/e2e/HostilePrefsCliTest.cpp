// A preference store that a person, another tool or another version has edited: each stored
// integer the game reads holds a hostile value in turn (negative, past its table, INT_MIN,
// INT_MAX, text or a real where a number belongs). The program must start, play a level to its
// result, say in the log which key it corrected, and store nothing that wrapped round.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::ProgramRun;

// A key the shipped game reads, with the largest value the shipped assets let it hold;
// `alongside` is stored with every hostile value of the key.
struct GameKey {
    std::string key;
    long long largestValid;
    std::vector<std::pair<std::string, std::string>> alongside = {};
};

const std::vector<GameKey>& GameKeys() {
    static const std::vector<GameKey> keys = {
        {"quellmoor_level", 19},  // twenty layouts
        {"quellmoor_randomLevel", 1},
        {"quellmoor_levelCount", INT_MAX - 1},  // the HUD shows one more
        // Read back only between two health steps (every five levels); by the seventh level
        // it has grown by one.
        {"quellmoor_enemyHealth", 3, {{"quellmoor_levelCount", "7"}}},
        {"quellmoor_currentChar", 3},         // four archer models
        {"quellmoor_currentCharUpgrade", 2},  // the model changes at the third Gear step
        {"quellmoor_coins", INT_MAX},
        {"quellmoor_armyUpgrade", 4},      // four empty slots in the starting castle
        {"quellmoor_gearUpgrade", 9},      // ten Gear levels
        {"quellmoor_castleUpgrade", 5},    // five parts to build, six Castle levels
        {"quellmoor_backGroundIndex", 6},  // seven sky colours
        {"quellmoor_backGroundRandom", 1},
        {"quellmoor_backGroundCount", 2},  // the colour steps at every third win
        {"level_count", INT_MAX},
    };
    return keys;
}

struct HostileCase {
    std::string name;
    GameKey target;
    std::string literal;             // the stored value, as SQL
    std::optional<long long> whole;  // the same when it is a whole number
    std::string asText;              // as SQLite casts it to text
    std::string asLogged;            // as the correction names it
};

std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    for (const GameKey& key : GameKeys()) {
        auto number = [&](const std::string& what, long long value) {
            const std::string text = std::to_string(value);
            cases.push_back({key.key + "_" + what, key, text, value, text, text});
        };
        number("Negative", -1);
        if (key.largestValid < INT_MAX - 1) {
            number("PastItsTable", key.largestValid + 1);
        }
        number("IntMin", INT_MIN);
        number("IntMax", INT_MAX);
        cases.push_back({key.key + "_Text", key, "'abc'", std::nullopt, "abc", "the text \"abc\""});
        cases.push_back(
            {key.key + "_Real", key, "2.5", std::nullopt, "2.5", "the real number 2.5"});
    }
    return cases;
}

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.target.key << " = " << c.literal;
}

void RunSql(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << error;
}

// The store as the game creates it, holding the given values.
void WriteStore(const std::filesystem::path& file,
                const std::vector<std::pair<std::string, std::string>>& values) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    RunSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    for (const auto& [key, literal] : values) {
        RunSql(db, "INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + literal + ")");
    }
    sqlite3_close(db);
}

struct StoredRow {
    std::string type;  // SQLite's name of the value's type
    std::string text;  // the value as text
};

std::optional<StoredRow> ReadStored(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<StoredRow> row;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT typeof(value), CAST(value AS TEXT) FROM prefs WHERE key = ?1",
                           -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            auto column = [&](int i) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
                return std::string(text ? text : "");
            };
            row = StoredRow{column(0), column(1)};
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return row;
}

// The log file's lines that correct `key`, without their time stamps.
std::vector<std::string> Corrections(const std::filesystem::path& log, const std::string& key) {
    std::vector<std::string> found;
    std::ifstream in(log);
    const std::string mark = "stored preference \"" + key + "\" is ";
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(mark);
        if (at != std::string::npos) {
            found.push_back(line.substr(at));
        }
    }
    return found;
}

class HostilePrefsCliTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePrefsCliTest, StartsPlaysALevelAndSaysWhatItCorrected) {
    const HostileCase& c = GetParam();
    testing_support::TempFolder data;
    const std::filesystem::path store = data.path() / "prefs.sqlite3";
    std::vector<std::pair<std::string, std::string>> values = c.target.alongside;
    values.emplace_back(c.target.key, c.literal);
    ASSERT_NO_FATAL_FAILURE(WriteStore(store, values));

    const testing_support::SeparateRun run = testing_support::RunCommandApart(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUELLMOOR_PROGRAM + " --data-dir '" +
        data.path().string() + "' autoplay --levels 1 --seed 1 --json");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::regex played("^level [0-9]+  .+  (win|loss)  volleys [0-9]+  .*\n\\{.*\\}\n$");
    EXPECT_TRUE(std::regex_match(run.out, played)) << run.out;
    const std::size_t summaryAt = run.out.find('{');
    const nlohmann::json summary =
        nlohmann::json::parse(run.out.substr(std::min(summaryAt, run.out.size())), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["levels"], 1);
    EXPECT_GE(summary["level_count"].get<long long>(), 0);
    EXPECT_GE(summary["coins"].get<long long>(), 0);

    // One line for each correction, naming the key, what is stored and the value used.
    const bool valid = c.whole && *c.whole >= 0 && *c.whole <= c.target.largestValid;
    const std::vector<std::string> lines = Corrections(data.path() / "quellmoor.log", c.target.key);
    if (valid) {
        EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
        ASSERT_FALSE(lines.empty()) << "no line names " << c.target.key;
    }
    const std::regex said("stored preference \"" + c.target.key + "\" is " + c.asLogged +
                          (c.whole ? ", outside -?[0-9]+ to [0-9]+" : ", not a whole number") +
                          "; using [0-9]+");
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_match(line, said)) << line;
    }
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
        << "a correction is told once";
    // The terminal, kept for what is wrong, shows each correction too, and nothing else.
    std::string shown;
    for (const std::string& line : lines) {
        shown += line + "\n";
    }
    EXPECT_EQ(run.err, shown);

    // Whatever the level stored is a whole number that did not wrap round; the hostile value
    // itself may stay until the game has a reason to write its key.
    for (const GameKey& key : GameKeys()) {
        const std::optional<StoredRow> row = ReadStored(store, key.key);
        if (!row || (key.key == c.target.key && row->text == c.asText)) {
            continue;
        }
        EXPECT_EQ(row->type, "integer") << key.key << " = " << row->text;
        const long long value = std::stoll(row->text);
        EXPECT_GE(value, 0) << key.key;
        if (key.key == "quellmoor_levelCount") {
            EXPECT_LE(value, INT_MAX - 1) << key.key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, HostilePrefsCliTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
