// Runs the quellmoor program as a user would and checks what it prints and returns.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using RunResult = testing_support::ProgramRun;
using testing_support::LineCount;

// The prefix is glued straight onto the program path, so a caller ends it with a space or a pipe:
// "env -u DISPLAY " sets up the environment, "echo text | " feeds standard input. Prefix and
// arguments carry shell syntax, which is why paths put into them are wrapped in single quotes.
RunResult RunProgram(const std::string& arguments, const std::string& prefix = "") {
    return testing_support::RunCommand(prefix + QUELLMOOR_PROGRAM + " " + arguments);
}

TEST(CliTest, VersionPrintsTheVersionLine) {
    const RunResult run = RunProgram("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "quellmoor 0.1.0\n");
}

TEST(CliTest, CommandLinesThatAreNotUnderstoodGiveOneLineAndExitTwo) {
    // An unknown option, an unknown command, and a known option without its value.
    for (const char* arguments : {"--bogus", "bogus-command", "--data-dir"}) {
        const RunResult run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(LineCount(run.output), 1) << run.output;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test
        // that does not search the rest of the output.
        EXPECT_EQ(run.output.rfind("quellmoor: ", 0), 0u) << run.output;
    }
    // The one line must also name the word that was not understood.
    EXPECT_NE(RunProgram("--bogus").output.find("--bogus"), std::string::npos);
}

// Without a newline, find gives npos and substr returns the whole text, so output with an
// unfinished last line still compares as a line.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The search goes on behind the text just inserted, so a replacement that itself contains the mark
// is not replaced again. The mark must not be empty: it would be found at every position and the
// loop would not end.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// A command line as a newcomer types it, and what it must answer.
struct MessageCase {
    std::string arguments;  // {data} stands for a fresh data folder
    int exitCode;
    std::string firstLine;  // {data} as above
    // Text looked for anywhere in the output, for rows whose answer runs past the first line.
    std::string alsoSays = "";
    // Extra NAME=value settings for env, placed after its -u options, so a row can set DISPLAY
    // again after it was removed.
    std::string environment = "";
    // True where the line goes on with the results of play, so only its beginning is compared.
    bool firstLineIsPrefix = false;
};

// Ends the message of each row that exits with 2; the rows that exit with 1 do not carry it. As a
// plain pointer it cannot be added to a string literal, hence the std::string(kSeeHelp) in rows
// with no std::string earlier in the sum.
const char* const kSeeHelp = " (see quellmoor --help)";

std::vector<MessageCase> MessageCases() {
    const std::string levels = "; expected a whole number from 1 to 100000";
    // The upper bound is 2^64 - 1, the largest unsigned 64-bit value. The row with twenty nines
    // lies above it and must be reported as out of range, not wrapped or cut to fit.
    const std::string seeds = "; expected a whole number from 0 to 18446744073709551615";
    const std::string noDisplay =
        "quellmoor: no display to play on: neither $DISPLAY nor $WAYLAND_DISPLAY is set "
        "(quellmoor autoplay plays without one)";
    // Fields are given in the order MessageCase declares them, and those left off at the end keep
    // their defaults. To set a later field, such as environment, a row has to spell out the ones
    // before it.
    return {
        {"autoplay --levels abc", 2,
         "quellmoor: --levels: abc is not a number" + levels + kSeeHelp},
        {"autoplay --levels 0", 2, "quellmoor: --levels: 0 is out of range" + levels + kSeeHelp},
        {"autoplay --levels 1.5", 2,
         "quellmoor: --levels: 1.5 is not a whole number" + levels + kSeeHelp},
        {"autoplay --skill 2", 2,
         "quellmoor: --skill: 2 is out of range; expected a number from 0 to 1" +
             std::string(kSeeHelp)},
        {"autoplay --seed -5", 2, "quellmoor: --seed: -5 is out of range" + seeds + kSeeHelp},
        {"autoplay --seed 99999999999999999999", 2,
         "quellmoor: --seed: 99999999999999999999 is out of range" + seeds + kSeeHelp},
        {"screenshot --out x.png --seed -5", 2,
         "quellmoor: --seed: -5 is out of range" + seeds + kSeeHelp},
        {"screenshot --out x.png --seconds 4000", 2,
         "quellmoor: --seconds: 4000 is out of range; expected a number from 0 to 3600" +
             std::string(kSeeHelp)},
        {"play --size 0x0", 2,
         "quellmoor: --size: 0x0 is not a size; expected WIDTHxHEIGHT, each a whole number from 1 "
         "to 16384" +
             std::string(kSeeHelp)},
        {"--data-dir /proc/nope autoplay", 1,
         "quellmoor: cannot use data folder /proc/nope: No such file or directory"},
        // No display, or one that nothing answers: one line at once, nothing written.
        {"play", 1, noDisplay},
        {"play", 1,
         "quellmoor: cannot open a window: display :9999 does not answer (x11 not available)", "",
         "DISPLAY=:9999"},
        // Global options after the command.
        {"play --data-dir {data}", 1, noDisplay},
        {"autoplay --levels 1 --data-dir {data} --seed 1", 0, "level 1  Meadow  ", "", "", true},
        {"save put slot --data-dir {data}", 0, ""},
        {"--help", 0, "Quellmoor: a turn-based 3D archery duel between two castles.",
         "~/.local/share/quellmoor"},
        {"save --help", 0,
         "Read or write the game's own enciphered save files (NAME.dat, NAME.txt in the data "
         "folder); not for saving the game: its progress is kept as it changes, in the preference "
         "store prefs.sqlite3"},
        {"--bogus", 2,
         "quellmoor: The following argument was not expected: --bogus" + std::string(kSeeHelp)},
    };
}

// Every run is bounded: a command that hangs fails its row instead of the whole test.
TEST(CliTest, EachMessageIsOneClearLineWithItsExitCode) {
    for (const MessageCase& c : MessageCases()) {
        // A fresh folder for each row, so no run sees a lock, progress or log left by the one
        // before.
        testing_support::TempFolder temp;
        const std::string data = (temp.path() / "data").string();
        // The default data folder is pointed into the temporary one, which keeps the runs off the
        // real one and lets the test see whether it was created. timeout ends a run after ten
        // seconds with exit code 124, which no row expects.
        const std::string environment =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER QUELLMOOR_DATA_DIR='" +
            (temp.path() / "player").string() + "' " + c.environment + " timeout 10 ";
        // Here {data} becomes a quoted path because the shell takes the quotes off; in the
        // expected line below it becomes the bare path, as the program sees it. With /dev/null as
        // input, a command that reads standard input meets its end at once instead of waiting.
        const RunResult run = RunProgram(
            Replaced(c.arguments, "{data}", "'" + data + "'") + " < /dev/null", environment);
        const std::string expected = Replaced(c.firstLine, "{data}", data);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.output;
        if (c.firstLineIsPrefix) {
            EXPECT_EQ(run.output.rfind(expected, 0), 0u) << c.arguments << ": " << run.output;
        } else {
            EXPECT_EQ(FirstLine(run.output), expected) << c.arguments;
        }
        // A run that fails must say so in exactly one line and must not have created its default
        // data folder.
        if (c.exitCode != 0) {
            EXPECT_EQ(LineCount(run.output), 1) << c.arguments << ": " << run.output;
            EXPECT_FALSE(std::filesystem::exists(temp.path() / "player")) << c.arguments;
        }
        // An empty alsoSays is found at position 0 of any output, so such a row asks for nothing
        // more here.
        EXPECT_NE(run.output.find(c.alsoSays), std::string::npos) << c.arguments;
    }
}

TEST(CliTest, TerminalShowsOnlyWhatIsWrongAndEverythingWithVerbose) {
    testing_support::TempFolder temp;
    const std::string flags = "--data-dir '" + temp.path().string() + "' ";
    const std::string headless = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    const RunResult quiet = RunProgram(flags + "autoplay --levels 1", headless);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(LineCount(quiet.output), 1) << quiet.output;
    EXPECT_EQ(quiet.output.find("Game Started"), std::string::npos);

    // This run uses the same data folder as the quiet one, so it goes on at level 2. The newline
    // before "level 2" in the check means other lines must come ahead of the result.
    const RunResult verbose = RunProgram("--verbose " + flags + "autoplay --levels 1", headless);
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("Game Started\n"), std::string::npos) << verbose.output;
    EXPECT_NE(verbose.output.find("\nlevel 2  "), std::string::npos) << verbose.output;

    std::ifstream log(temp.path() / "quellmoor.log");
    std::stringstream logged;
    logged << log.rdbuf();
    // Counts the log lines that hold both marks. Two are expected, one from each run: the quiet
    // run logs what it keeps off the terminal, and the second run adds to the file instead of
    // replacing it.
    int started = 0;
    for (std::string line; std::getline(logged, line);) {
        started += line.find(" INFO ") != std::string::npos &&
                           line.find("Game Started") != std::string::npos
                       ? 1
                       : 0;
    }
    EXPECT_EQ(started, 2) << "the log file has every line of both runs";
}

TEST(CliTest, DataFolderIsCreatedOnFirstUse) {
    testing_support::TempFolder temp;
    // Neither "nested" nor "data" exists yet, so the program has to create the parent as well.
    const std::filesystem::path data = temp.path() / "nested" / "data";
    const RunResult run = RunProgram("--data-dir '" + data.string() + "' autoplay --levels 1",
                                     "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LineCount(run.output), 1) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "quellmoor.log"));
}

TEST(CliTest, DataFolderThatCannotBeCreatedIsNamedAndExitsOne) {
    testing_support::TempFolder temp;
    const std::filesystem::path blocker = temp.path() / "a-file";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(blocker) << "not a folder";
    // A path below a regular file cannot be created by any user, so the test does not depend on
    // permissions, which root would pass.
    const std::filesystem::path data = blocker / "data";
    const RunResult run = RunProgram("--data-dir '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LineCount(run.output), 1) << run.output;
    EXPECT_NE(run.output.find(data.string()), std::string::npos) << run.output;
}

// What a running copy of the game does to its data folder: holds an advisory lock on
// quellmoor.lock, which names its process.
class HeldDataFolder {
public:
    // The folder comes first, since O_CREAT makes the file but not its parents. LOCK_NB makes a
    // lock held elsewhere fail at once instead of blocking the test. O_CLOEXEC matters because a
    // flock lasts while any copy of the descriptor is open: a started program that inherited it
    // would keep the lock alive after Release.
    explicit HeldDataFolder(const std::filesystem::path& data) {
        std::filesystem::create_directories(data);
        fd_ = open((data / "quellmoor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const std::string id = std::to_string(getpid()) + "\n";
        // True only if opening, locking and writing the whole id all worked; each step is skipped
        // once an earlier one failed.
        held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0 &&
                write(fd_, id.data(), id.size()) == static_cast<ssize_t>(id.size());
    }
    ~HeldDataFolder() { Release(); }
    // Closing the descriptor drops the lock. Setting it to -1 makes a second call do nothing, so
    // the destructor may follow an explicit Release.
    void Release() {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }
    // Tells whether the constructor got the lock; Release does not change it.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

TEST(CliTest, SecondCopyOnADataFolderRefusesNamingTheFolderAndTheHolder) {
    testing_support::TempFolder temp;
    const std::filesystem::path data = temp.path() / "data";
    HeldDataFolder running(data);
    ASSERT_TRUE(running.held());
    const std::string flags = "--data-dir '" + data.string() + "' ";
    const std::string headless = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    // The empty command is a plain start of the game, which must be refused just like the bot and
    // the save commands.
    for (const char* command : {"autoplay --levels 1", "", "save get slot", "save put slot"}) {
        const RunResult run = RunProgram(flags + command, headless + "echo text | ");
        EXPECT_EQ(run.exitCode, 1) << command << ": " << run.output;
        // The whole output is compared, so nothing may stand beside this line. The process named
        // is the test itself, as HeldDataFolder wrote its own id into the lock file.
        EXPECT_EQ(run.output, "quellmoor: data folder " + data.string() + " is in use by process " +
                                  std::to_string(getpid()) + " (it holds " +
                                  (data / "quellmoor.lock").string() + ")\n")
            << command;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3")) << "nothing opened";
    EXPECT_FALSE(std::filesystem::exists(data / "quellmoor.log"));
    EXPECT_FALSE(std::filesystem::exists(data / "slot.dat"));
    // The lock is still held here: commands that do not use the data folder must work beside a
    // running game.
    EXPECT_EQ(RunProgram(flags + "check").output, "assets ok\n") << "check writes nothing";
    EXPECT_EQ(RunProgram(flags + "--version").exitCode, 0);

    // The lock file stays behind with the old process id in it. The run that follows must succeed
    // all the same, so it is the lock that counts and not the file.
    running.Release();
    const RunResult after = RunProgram(flags + "autoplay --levels 1", headless);
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Cuts the line at its first double space: "level 1  Meadow  ..." gives "level 1". Any other line
// comes back behind "no level: ", so a failed comparison shows what was printed.
std::string LevelOfFirstLine(const std::string& output) {
    const std::string line = FirstLine(output);
    return line.rfind("level ", 0) == 0 ? line.substr(0, line.find("  ")) : "no level: " + line;
}

// The player's game is open (it holds the data folder) while the bot plays: the bot keeps its
// own progress in autoplay/ inside that folder, under a lock of its own, and goes on from one
// run to the next; the player's progress is never touched.
TEST(CliTest, BotPlaysOnItsOwnProgressBesideThePlayersGame) {
    testing_support::TempFolder temp;
    const std::filesystem::path player = temp.path() / "player";
    HeldDataFolder running(player);
    ASSERT_TRUE(running.held());
    const std::filesystem::path store = player / "prefs.sqlite3";
    std::ofstream(store) << "the player's progress, which no bot run may change";
    // Taken before any bot run, for the byte-by-byte comparison at the end.
    const std::string before = FileBytes(store);
    const std::string headless =
        "env -u DISPLAY -u WAYLAND_DISPLAY QUELLMOOR_DATA_DIR='" + player.string() + "' ";

    const RunResult first = RunProgram("autoplay --levels 1 --seed 1 --json", headless);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(LevelOfFirstLine(first.output), "level 1");
    const std::size_t countAt = first.output.find("\"level_count\":");
    ASSERT_NE(countAt, std::string::npos) << first.output;
    // 14 is the length of "level_count": with its quotes and colon. stoi skips spaces and stops at
    // the first character that is not a digit, so the rest of the JSON does no harm.
    const int stored = std::stoi(first.output.substr(countAt + 14));

    const RunResult second = RunProgram("autoplay --levels 1 --seed 1", headless);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The level shown is one more than the stored count: a count of 1 after the first run means
    // the second starts at "level 2".
    EXPECT_EQ(LevelOfFirstLine(second.output), "level " + std::to_string(stored + 1))
        << "goes on from the first run";

    const RunResult bare = RunProgram("", headless);  // no display: the bot's three levels
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    EXPECT_EQ(LineCount(bare.output), 3) << bare.output;

    EXPECT_TRUE(std::filesystem::is_regular_file(player / "autoplay" / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::is_regular_file(player / "autoplay" / "quellmoor.log"));
    EXPECT_EQ(FileBytes(store), before);
    EXPECT_FALSE(std::filesystem::exists(player / "quellmoor.log")) << "the player's log untouched";
}

TEST(CliTest, MissingAssetsFolderIsNamedAndExitsOne) {
    testing_support::TempFolder temp;
    const std::string missing = (temp.path() / "no-assets").string();
    // No command is given, so this is an ordinary start, and the assets have to be looked at
    // before the data folder is made.
    const RunResult run =
        RunProgram("--assets '" + missing + "' --data-dir '" + (temp.path() / "d").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(missing), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "d")) << "nothing written before the check";
}

TEST(CliTest, CheckSaysAssetsOkForTheShippedAssets) {
    const RunResult run = RunProgram("check");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "assets ok\n");
}

TEST(CliTest, CheckNamesAMissingSaveSettingsFileUnlessTheKeyIsInTheEnvironment) {
    testing_support::TempFolder temp;
    const std::filesystem::path assets = temp.path() / "assets";
    // Works on a copy, because the test deletes a file from it and the source assets must stay
    // whole for other tests.
    std::filesystem::copy(QUELLMOOR_SOURCE_ASSETS, assets,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path settings =
        assets / "Resources" / "Data Save Setting" / "Data Save Settings.json";
    std::filesystem::remove(settings);
    const std::string check = "--assets '" + assets.string() + "' check";

    // The variable is removed explicitly; one inherited from the shell running the tests would
    // make the check pass.
    const RunResult keyless = RunProgram(check, "env -u QUELLMOOR_SECURITY_KEY ");
    EXPECT_EQ(keyless.exitCode, 1);
    EXPECT_EQ(keyless.output, settings.string() +
                                  ": missing, and QUELLMOOR_SECURITY_KEY is not set: the save "
                                  "files have no key\n");

    // Same folder, with the settings file still gone: the variable alone turns the result round.
    const RunResult keyed = RunProgram(check, "env QUELLMOOR_SECURITY_KEY=deployed ");
    EXPECT_EQ(keyed.exitCode, 0) << keyed.output;
    EXPECT_EQ(keyed.output, "assets ok\n");
}

TEST(CliTest, BrokenAssetsAreListedAndStopStartUpBeforeAnythingIsWritten) {
    testing_support::TempFolder temp;
    const std::filesystem::path assets = temp.path() / "assets";
    std::filesystem::copy(QUELLMOOR_SOURCE_ASSETS, assets,
                          std::filesystem::copy_options::recursive);
    // Opening the stream empties the copied file, leaving a lone brace that is not valid JSON.
    // Together with the removed level this gives two separate problems.
    std::ofstream(assets / "config" / "match.json") << "{";
    std::filesystem::remove(assets / "levels" / "02-twin-towers.json");
    const std::string flags =
        "--assets '" + assets.string() + "' --data-dir '" + (temp.path() / "data").string() + "'";

    const RunResult check = RunProgram(flags + " check");
    EXPECT_EQ(check.exitCode, 1);
    // One line for each problem: the check must go on after the first one it finds.
    EXPECT_EQ(LineCount(check.output), 2) << check.output;
    EXPECT_NE(check.output.find("match.json: is not valid JSON"), std::string::npos);
    EXPECT_NE(check.output.find("02-twin-towers.json: cannot be read"), std::string::npos);

    // An ordinary start on the same assets must list both problems too, and stop before creating
    // the data folder.
    const RunResult start = RunProgram(flags);
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_EQ(LineCount(start.output), 2) << start.output;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "data")) << "nothing written";
}

}  // namespace
