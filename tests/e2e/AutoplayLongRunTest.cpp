// Twenty-five levels played by `quellmoor autoplay` on a fresh data folder, as a user runs it: the
// listed layouts in play order, then random ones. What the run prints, what the game stores and
// what the analytics files hold must agree; a second run with the same seed writes the same, and
// a run restarted on the folder goes on from where the first one stopped.
//
// The runs take minutes under the sanitizers, so every case reads the same three runs, made once
// per process; ctest runs this binary as one test.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::ProgramRun;

constexpr int kLevels = 25;  // past the twenty listed layouts
// This is text because it is pasted into the command line. All three runs use it, the restarted
// one included.
constexpr const char* kSeed = "1";
constexpr int kStartingCoins = 200;  // what a wallet found empty on load is filled with
// This prefs entry goes up with each level start, replays included, unlike the key in
// `ShippedConfig::levelCountKey`, which goes up with wins alone.
constexpr const char* kAnalyticsCountKey = "level_count";

// One "level N  Layout  win  volleys V  game S s  coins +C" line.
struct LevelLine {
    // The number repeats after a loss, because the same level is played again, so it is neither
    // unique nor the index of the line.
    int number = 0;
    std::string layout;
    bool won = false;
    int volleys = 0;
    int coins = 0;
};

// What one run printed and what it left in its data folder.
struct RunRecord {
    ProgramRun run;
    std::vector<LevelLine> levels;
    std::vector<std::string> strayLines;  // neither a level line nor the JSON summary
    // Stays null when the last printed line does not begin with a brace, and becomes a discarded
    // value when that line does not parse. Neither is an object, so the check in `SetUp` catches
    // both.
    Json summary;
    std::map<std::string, int> prefs;
    // The raw text is kept beside the parsed lines because the restart test compares it byte for
    // byte, which parsed values could not show.
    std::string eventsText;
    std::string appEventsText;
    std::vector<Json> events;
    std::vector<Json> appEvents;
};

// `key` names the prefs entry that holds the upgrade's current level. That level then indexes
// `prices`.
struct UpgradeTable {
    std::string key;
    std::vector<int> prices;  // prices[n]: what buying level n costs
};

// The authored values the checks compare with, read from the shipped assets.
struct ShippedConfig {
    std::vector<std::string> layoutNames;  // in play order
    // The three keys below are names of prefs entries, not values. The tests pass them to `Stored`
    // to get the numbers.
    std::string levelCountKey;
    std::string randomLevelKey;
    std::string coinKey;
    std::vector<UpgradeTable> upgrades;

    int listedLevels() const { return static_cast<int>(layoutNames.size()); }
};

// A file that cannot be opened reads as an empty string, not as an error. Binary mode keeps the
// bytes as written, which the prefix comparison after the restart relies on.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws on a missing or malformed file. `JsonLines` does not, because there a bad line is a
// result to report.
nlohmann::json ReadJson(const fs::path& file) {
    return nlohmann::json::parse(ReadText(file));
}

using testing_support::Lines;

// "Army" is stored under upgradeSo.armyUpgrade, and so on.
std::string UpgradeKeyField(std::string upgradeType) {
    // The cast to `unsigned char` is needed because `std::tolower` is undefined for negative
    // values, which a plain `char` can hold.
    upgradeType[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(upgradeType[0])));
    return upgradeType + "Upgrade";
}

// Every member is fetched with `at`, which throws when it is missing. A renamed field therefore
// stops the suite here instead of leaving an empty key that `Stored` would quietly read as 0.
ShippedConfig ReadShippedConfig() {
    const fs::path assets = QUELLMOOR_SOURCE_ASSETS;
    ShippedConfig config;
    const nlohmann::json levels = ReadJson(assets / "config" / "levels.json");
    // The order of the references becomes the order of `layoutNames`, so level N of the list is
    // found at index N - 1.
    for (const nlohmann::json& reference : levels.at("levelReferences")) {
        const fs::path layout = assets / "levels" / reference.at("layout").get<std::string>();
        // The name comes from inside the layout file, not from its file name, since this is the
        // text that the level lines are compared with.
        config.layoutNames.push_back(ReadJson(layout).at("name").get<std::string>());
    }
    config.levelCountKey = levels.at("quellmoor_levelCount");
    config.randomLevelKey = levels.at("quellmoor_randomLevel");
    const nlohmann::json economy = ReadJson(assets / "config" / "economy.json");
    config.coinKey = economy.at("coinSo").at("coinSaveName");
    const nlohmann::json& upgradeSo = economy.at("upgradeSo");
    for (const nlohmann::json& info : upgradeSo.at("upgradeInfos")) {
        UpgradeTable table;
        // The lookup takes two steps: the upgrade's type gives a field name in `upgradeSo`, and
        // the value of that field is the prefs key.
        table.key = upgradeSo.at(UpgradeKeyField(info.at("upgradeType")));
        for (const nlohmann::json& state : info.at("upgradeStates")) {
            // States are appended in file order, so the index in `prices` is the upgrade level.
            table.prices.push_back(state.at("upgradeValue"));
        }
        config.upgrades.push_back(table);
    }
    return config;
}

std::map<std::string, int> StoredPrefs(const fs::path& file) {
    std::map<std::string, int> prefs;
    sqlite3* db = nullptr;
    // Opening read-only never creates the database, so a run that stored nothing is reported as a
    // failure instead of passing for an empty store.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // SQLite usually hands back a handle even when opening fails. It has to be closed here,
        // and only after its error message has been read.
        sqlite3_close(db);
        return prefs;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        // No return here: `select` stays null, the loop below is skipped, finalizing null does
        // nothing, and the database is still closed.
        ADD_FAILURE() << "no prefs table in " << file << ": " << sqlite3_errmsg(db);
    }
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
        // SQLite owns this text and may free it at the next step. Using it as the map key copies
        // it into a `std::string` in time.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        prefs[key] = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return prefs;
}

// A line that is not JSON becomes a discarded value, which the format checks report.
std::vector<Json> JsonLines(const std::string& text) {
    std::vector<Json> lines;
    for (const std::string& line : Lines(text)) {
        // The last argument turns exceptions off. A broken line keeps its place in the list, so
        // the positions of the lines after it do not shift.
        lines.push_back(Json::parse(line, nullptr, false));
    }
    return lines;
}

bool ParseLevelLine(const std::string& text, LevelLine& level) {
    // The whole line must match. Fields are separated by two spaces, so a layout name may contain
    // single ones. "level 3  Old Mill  win  volleys 4  game 12.5 s  coins +30" gives 3, "Old
    // Mill", true, 4 and 30; the game time is matched but not captured.
    static const std::regex pattern(
        R"(level (\d+)  (.+)  (win|loss)  volleys (\d+)  game [0-9.]+ s  coins \+(\d+))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return false;
    }
    level.number = std::stoi(match[1]);
    level.layout = match[2];
    level.won = match[3] == "win";
    level.volleys = std::stoi(match[4]);
    level.coins = std::stoi(match[5]);
    return true;
}

void SplitOutput(const std::string& output, RunRecord& record) {
    std::vector<std::string> lines = Lines(output);
    // Only the last line can be the summary, and it is removed before the loop. A line with a
    // brace anywhere else ends up in `strayLines`, which the first test expects to be empty.
    if (!lines.empty() && lines.back().starts_with("{")) {
        record.summary = Json::parse(lines.back(), nullptr, false);
        lines.pop_back();
    }
    for (const std::string& line : lines) {
        LevelLine level;
        if (ParseLevelLine(line, level)) {
            record.levels.push_back(level);
        } else {
            record.strayLines.push_back(line);
        }
    }
}

// Takes a snapshot of the folder as it is now. The first run must be recorded before the restarted
// one is launched, because that one changes the same store and appends to the same files.
RunRecord Record(const ProgramRun& run, const fs::path& data) {
    RunRecord record;
    record.run = run;
    SplitOutput(run.output, record);
    record.prefs = StoredPrefs(data / "prefs.sqlite3");
    record.eventsText = ReadText(data / "analytics" / "events.jsonl");
    record.appEventsText = ReadText(data / "analytics" / "app-events.jsonl");
    record.events = JsonLines(record.eventsText);
    record.appEvents = JsonLines(record.appEventsText);
    return record;
}

std::string AutoplayCommand(const fs::path& data, const std::string& arguments) {
    // The display variables are unset, so the run cannot depend on the desktop of whoever starts
    // the tests. The quotes keep paths with spaces in one piece when the shell splits the command.
    return std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUELLMOOR_PROGRAM + " --assets '" +
           QUELLMOOR_SOURCE_ASSETS + "' --data-dir '" + data.string() + "' autoplay " + arguments;
}

// The member, or null when there is none (a const json's operator[] must not be asked).
Json Field(const Json& object, const std::string& key) {
    // Null is no object either, so calls can be nested: a missing outer member gives null for the
    // inner one too. Comparing null with an expected number fails as an ordinary mismatch, but
    // `get<int>()` on it throws.
    return object.is_object() && object.contains(key) ? object.at(key) : Json();
}

int Stored(const RunRecord& record, const std::string& key) {
    // An entry that was never written counts as 0, which is what an upgrade not yet bought or a
    // flag not yet set amounts to.
    const auto found = record.prefs.find(key);
    return found == record.prefs.end() ? 0 : found->second;
}

std::vector<std::string> EventNames(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& line : lines) {
        // The placeholders keep one name per line, so a bad line shows up at its own position in
        // the comparison.
        names.push_back(line.is_object() ? line.value("event", "<no event>") : "<not JSON>");
    }
    return names;
}

// `ordered_json` keeps the members as they stood in the file, so the result shows the written
// order. With plain `nlohmann::json` the keys would come out sorted, and the order checks would
// mean nothing.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The lines with their wall-clock time taken out, as text for a readable difference.
std::vector<std::string> WithoutTimes(const std::vector<Json>& lines) {
    std::vector<std::string> texts;
    // The loop copies each line on purpose, since erasing from a reference would change the record
    // that all tests share.
    for (Json line : lines) {
        if (line.is_object()) {
            // Only the outer `time` goes. The `time` inside the params of `level_finish` stays and
            // is compared between the runs.
            line.erase("time");
        }
        texts.push_back(line.dump());
    }
    return texts;
}

// Each scene load activates the app; only the first start of a process reports game_start.
// The run may end before or after the scene that follows the last level has loaded.
void ExpectAppEventsOfOneProcess(const std::vector<Json>& lines, int levels) {
    const std::vector<std::string> names = EventNames(lines);
    std::vector<std::string> expected{"activate_app", "game_start"};
    expected.insert(expected.end(), static_cast<std::size_t>(levels), "activate_app");
    // One extra line is allowed, and it must still be `activate_app`. For 25 levels the list has
    // 27 or 28 names; any other length fails the comparison.
    if (names.size() == expected.size() + 1) {
        expected.push_back("activate_app");
    }
    EXPECT_EQ(names, expected);
}

// Each level's scene reports its loading step, then the level's start and finish.
void ExpectEventsOfOneProcess(const std::vector<Json>& lines, int levels) {
    const std::vector<std::string> names = EventNames(lines);
    std::vector<std::string> expected;
    for (int level = 0; level < levels; ++level) {
        expected.insert(expected.end(), {"technical", "level_start", "level_finish"});
    }
    // As in the app events, one further scene may have begun loading: 25 levels give 75 lines, or
    // 76 with a last `technical`.
    if (names.size() == expected.size() + 1) {
        expected.push_back("technical");
    }
    EXPECT_EQ(names, expected);
}

// {"time":"2026-05-01T12:00:00.250Z","event":"...","params":{...}}, in time order.
void ExpectWellFormedAnalytics(const std::vector<Json>& lines, const std::string& file) {
    static const std::regex timestamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    // The empty string sorts before any timestamp, so the first line passes the order check.
    std::string previous;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const Json& line = lines[at];
        SCOPED_TRACE(file + " line " + std::to_string(at + 1) + ": " + line.dump());
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes
        // on with its own checks.
        ASSERT_TRUE(line.is_object());
        ASSERT_EQ(KeysOf(line).front(), "time");
        ASSERT_TRUE(line.at("time").is_string());
        const std::string time = line.at("time").get<std::string>();
        EXPECT_TRUE(std::regex_match(time, timestamp));
        // The format has a fixed width, runs from year to millisecond and is always UTC, so
        // comparing the strings compares the times. Equal times are allowed.
        EXPECT_LE(previous, time) << "lines are written in time order";
        previous = time;
        EXPECT_TRUE(Field(line, "event").is_string());
        EXPECT_TRUE(Field(line, "params").is_object());
    }
}

// The shared runs are made in `SetUpTestSuite` and then only read, so the tests can run in any
// order. A test that changed a record would affect the ones after it.
class AutoplayLongRunTest : public testing::Test {
protected:
    struct Runs {
        ShippedConfig config;
        // The folders are held next to the records so that the first one is still there when the
        // restarted run needs it.
        testing_support::TempFolder firstFolder;
        testing_support::TempFolder secondFolder;
        RunRecord first;      // 25 levels on a fresh folder
        RunRecord second;     // the same on another fresh folder
        // Its event lists begin with the lines of the first run, because both runs write to the
        // same files.
        RunRecord restarted;  // one more level on the first folder
    };

    static void SetUpTestSuite() {
        runs_ = std::make_unique<Runs>();
        runs_->config = ReadShippedConfig();
        const std::string arguments =
            "--levels " + std::to_string(kLevels) + " --seed " + kSeed + " --json";
        // Side by side, to halve the wait; each prints far less than a pipe holds.
        auto first = std::async(std::launch::async, testing_support::RunCommand,
                                AutoplayCommand(runs_->firstFolder.path(), arguments));
        // `std::launch::async` is stated because the default policy may put the work off until
        // `get()`, and the runs would then follow one another.
        auto second = std::async(std::launch::async, testing_support::RunCommand,
                                 AutoplayCommand(runs_->secondFolder.path(), arguments));
        // `get()` waits for the run to end, so the folder is complete when it is read.
        runs_->first = Record(first.get(), runs_->firstFolder.path());
        runs_->second = Record(second.get(), runs_->secondFolder.path());
        // Must come after the first run has ended and been recorded: it continues on that folder,
        // and its lines would otherwise land in `first`.
        const ProgramRun more = testing_support::RunCommand(AutoplayCommand(
            runs_->firstFolder.path(), std::string("--levels 1 --seed ") + kSeed + " --json"));
        runs_->restarted = Record(more, runs_->firstFolder.path());
    }
    static void TearDownTestSuite() { runs_.reset(); }

    // A fatal failure here keeps the test body from running. The tests can therefore count on 25
    // level lines and a summary object of the first run. The second and the restarted run are not
    // checked here, so their tests look at the exit codes themselves.
    void SetUp() override {
        ASSERT_EQ(first().run.exitCode, 0) << first().run.output;
        ASSERT_EQ(first().levels.size(), static_cast<std::size_t>(kLevels)) << first().run.output;
        ASSERT_TRUE(first().summary.is_object()) << first().run.output;
    }

    static const ShippedConfig& config() { return runs_->config; }
    static const RunRecord& first() { return runs_->first; }
    static const RunRecord& second() { return runs_->second; }
    static const RunRecord& restarted() { return runs_->restarted; }
    static bool InRandomMode(const LevelLine& level) {
        // Judged by the number alone: with twenty listed layouts, level 20 is still a listed one
        // and 21 is the first random one.
        return level.number > config().listedLevels();
    }

    // `inline` lets the member be defined inside the class, with no separate definition below.
    static inline std::unique_ptr<Runs> runs_;
};

TEST_F(AutoplayLongRunTest, PlaysTheListedLayoutsInOrderThenRandomOnes) {
    EXPECT_TRUE(first().strayLines.empty()) << first().run.output;
    const std::vector<LevelLine>& levels = first().levels;
    EXPECT_EQ(levels.front().number, 1);
    for (std::size_t at = 1; at < levels.size(); ++at) {
        // After a win at level 3 the next line must say 4, after a loss 3 again.
        EXPECT_EQ(levels[at].number, levels[at - 1].number + (levels[at - 1].won ? 1 : 0))
            << "a win goes on to the next level, a loss plays it again; line " << at + 1;
    }
    bool reachedRandomMode = false;
    for (const LevelLine& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        reachedRandomMode = reachedRandomMode || InRandomMode(level);
        if (InRandomMode(level)) {
            EXPECT_NE(
                std::find(config().layoutNames.begin(), config().layoutNames.end(), level.layout),
                config().layoutNames.end())
                << level.layout;
        } else {
            EXPECT_EQ(level.layout,
                      config().layoutNames[static_cast<std::size_t>(level.number - 1)]);
        }
    }
    // Without this check the random branch above could go unvisited and the test still pass. With
    // twenty listed layouts, the last of 25 lines reaches level 21 only if at most four of the 24
    // before it were lost.
    EXPECT_TRUE(reachedRandomMode)
        << "the bot won fewer than " << config().listedLevels() << " levels:\n"
        << first().run.output;
}

TEST_F(AutoplayLongRunTest, SummaryAddsUpTheLevelLines) {
    int wins = 0, volleys = 0;
    for (const LevelLine& level : first().levels) {
        wins += level.won ? 1 : 0;
        volleys += level.volleys;
    }
    const Json& summary = first().summary;
    EXPECT_EQ(Field(summary, "levels"), kLevels);
    EXPECT_EQ(Field(summary, "wins"), wins);
    EXPECT_EQ(Field(summary, "losses"), kLevels - wins);
    EXPECT_EQ(Field(summary, "volleys"), volleys);
    // The count equals the wins of this run only because the folder was fresh and the counter
    // began at 0.
    EXPECT_EQ(Field(summary, "level_count"), wins) << "every win is counted, nothing else is";
}

TEST_F(AutoplayLongRunTest, StoresTheProgressTheSummaryReports) {
    const int levelCount = Field(first().summary, "level_count").get<int>();
    EXPECT_EQ(Stored(first(), config().levelCountKey), levelCount);
    // The flag changes with the win that completes the list, before a random level has been
    // played: with twenty layouts, 19 wins leave 0 and 20 wins store 1.
    EXPECT_EQ(Stored(first(), config().randomLevelKey),
              levelCount >= config().listedLevels() ? 1 : 0)
        << "random mode is stored once the list is played through";
    EXPECT_EQ(Stored(first(), config().coinKey), Field(first().summary, "coins"));
    // Replays after a loss count here as well, so the value is 25 however many levels were won.
    EXPECT_EQ(Stored(first(), kAnalyticsCountKey), kLevels) << "every level start is counted";
}

TEST_F(AutoplayLongRunTest, WalletIsWhatWasEarnedLessTheUpgradesBought) {
    int earned = 0;
    for (const LevelLine& level : first().levels) {
        earned += level.coins;
    }
    int spent = 0, bought = 0;
    for (const UpgradeTable& upgrade : config().upgrades) {
        const int level = Stored(first(), upgrade.key);
        // The stored level is used as an index just below, so it must be smaller than the number
        // of prices.
        ASSERT_LT(level, static_cast<int>(upgrade.prices.size())) << upgrade.key;
        // Starts at 1 because level 0 is where an upgrade begins and is not bought. An upgrade at
        // level 2 has cost prices[1] + prices[2].
        for (int step = 1; step <= level; ++step) {
            spent += upgrade.prices[static_cast<std::size_t>(step)];
        }
        bought += level;
    }
    EXPECT_GT(bought, 0) << "the bot buys upgrades between levels";
    // An empty wallet is filled again on the next load, so the fills are a whole number.
    const int filled = Stored(first(), config().coinKey) - earned + spent;
    // A fresh folder starts with an empty wallet, so at least one fill is expected, and 0 would
    // pass the remainder check below. For example, 300 stored, 900 earned and 1000 spent give 300
    // - 900 + 1000 = 400, which is two fills.
    EXPECT_GT(filled, 0);
    EXPECT_EQ(filled % kStartingCoins, 0) << "stored " << Stored(first(), config().coinKey)
                                          << ", earned " << earned << ", spent " << spent;
}

TEST_F(AutoplayLongRunTest, AnalyticsFilesAreTimedJsonLines) {
    ExpectWellFormedAnalytics(first().events, "events.jsonl");
    ExpectWellFormedAnalytics(first().appEvents, "app-events.jsonl");
    ExpectEventsOfOneProcess(first().events, kLevels);
    ExpectAppEventsOfOneProcess(first().appEvents, kLevels);
    for (const Json& line : first().events) {
        if (line.value("event", "") == "technical") {
            const Json step = Field(Field(line, "params"), "step_name");
            EXPECT_TRUE(step.is_string() && !step.get<std::string>().empty()) << line.dump();
        }
    }
}

TEST_F(AutoplayLongRunTest, EachLevelStartsAndFinishesInTheAnalytics) {
    // The loop reads up to index 3 * 24 + 2 = 74, so 75 lines must exist before it starts.
    ASSERT_GE(first().events.size(), static_cast<std::size_t>(3 * kLevels));
    for (std::size_t at = 0; at < first().levels.size(); ++at) {
        const LevelLine& level = first().levels[at];
        const Json start = Field(first().events[3 * at + 1], "params");
        const Json finish = Field(first().events[3 * at + 2], "params");
        SCOPED_TRACE("line " + std::to_string(at + 1) + ": " + start.dump() + " " + finish.dump());
        // Compares the order of the keys as well as their names.
        EXPECT_EQ(KeysOf(start), (std::vector<std::string>{"level_number", "level_name",
                                                           "level_random", "level_count"}));
        EXPECT_EQ(KeysOf(finish),
                  (std::vector<std::string>{"level_number", "result", "level_name", "time",
                                            "level_random", "level_count"}));
        // Counts starts from 1, so it follows the position of the line and not the level number,
        // which stands still after a loss.
        EXPECT_EQ(Field(start, "level_count"), at + 1);
        EXPECT_EQ(Field(finish, "level_count"), at + 1);
        for (const char* key : {"level_number", "level_name", "level_random"}) {
            EXPECT_EQ(Field(start, key), Field(finish, key)) << key;
        }
        // Counted from 0 and pointing into the list of layouts, while the printed level number
        // counts from 1. In random mode it tells which layout was drawn.
        const int index = Field(start, "level_number").get<int>();
        EXPECT_EQ(Field(start, "level_name"), std::to_string(index) + "_Level");
        // The analytics say "lose" where the printed line says "loss".
        EXPECT_EQ(Field(finish, "result"), level.won ? "win" : "lose");
        EXPECT_GE(Field(finish, "time").get<int>(), 0);
        EXPECT_EQ(Field(start, "level_random"), InRandomMode(level));
        // Both bounds are fatal, because the index is used on `layoutNames` right after them.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, config().listedLevels());
        EXPECT_EQ(config().layoutNames[static_cast<std::size_t>(index)], level.layout)
            << "the analytics name the layout that was played";
        // In random mode the printed number goes past the end of the list, so only listed levels
        // tie the two numbers together.
        if (!InRandomMode(level)) {
            EXPECT_EQ(index, level.number - 1);
        }
    }
}

TEST_F(AutoplayLongRunTest, SameSeedWritesTheSameAnalyticsAndStore) {
    ASSERT_EQ(second().run.exitCode, 0) << second().run.output;
    EXPECT_EQ(WithoutTimes(second().events), WithoutTimes(first().events));
    EXPECT_EQ(WithoutTimes(second().appEvents), WithoutTimes(first().appEvents));
    EXPECT_EQ(second().prefs, first().prefs);
    // Only the number of lines is compared, as the summary line contains `wall_seconds`, which
    // differs between runs.
    EXPECT_EQ(Lines(second().run.output).size(), Lines(first().run.output).size());
    // These are copies, so the shared records keep their `wall_seconds`.
    Json summaryA = first().summary, summaryB = second().summary;
    summaryA.erase("wall_seconds");
    summaryB.erase("wall_seconds");
    EXPECT_EQ(summaryB, summaryA);
}

// The level number going on is checked in AutoplayCliTest; here the mode, the counters and the
// analytics files carry over.
TEST_F(AutoplayLongRunTest, RestartedRunKeepsRandomModeAndAppendsToTheAnalytics) {
    const RunRecord& more = restarted();
    ASSERT_EQ(more.run.exitCode, 0) << more.run.output;
    ASSERT_EQ(more.levels.size(), 1u) << more.run.output;
    const int levelCount = Field(first().summary, "level_count").get<int>();
    // The summary's count is the number of levels already won, so after 22 wins the restarted run
    // must play level 23.
    EXPECT_EQ(more.levels[0].number, levelCount + 1);
    EXPECT_EQ(Stored(more, config().levelCountKey), levelCount + (more.levels[0].won ? 1 : 0));
    EXPECT_EQ(Stored(more, config().randomLevelKey), Stored(first(), config().randomLevelKey));

    // This has to be fatal: the slices below skip as many lines as the first run wrote, which
    // makes sense only if those lines are still there, unchanged.
    ASSERT_TRUE(more.eventsText.starts_with(first().eventsText)) << "appended, never rewritten";
    ASSERT_TRUE(more.appEventsText.starts_with(first().appEventsText));
    // Leaves just the lines of the restarted process. `std::ssize` gives a signed count, as
    // iterator arithmetic expects.
    const std::vector<Json> events(more.events.begin() + std::ssize(first().events),
                                   more.events.end());
    const std::vector<Json> appEvents(more.appEvents.begin() + std::ssize(first().appEvents),
                                      more.appEvents.end());
    ExpectEventsOfOneProcess(events, 1);
    // The restarted run is a new process, so its part has a `game_start` of its own.
    ExpectAppEventsOfOneProcess(appEvents, 1);
    ASSERT_GE(events.size(), 2u);
    // Index 1 is `level_start`, after the `technical` line of the scene.
    const Json start = Field(events[1], "params");
    EXPECT_EQ(Field(start, "level_count"), kLevels + 1) << "the start counter goes on";
    EXPECT_EQ(Field(start, "level_random"), InRandomMode(more.levels[0])) << start.dump();
}

}  // namespace
