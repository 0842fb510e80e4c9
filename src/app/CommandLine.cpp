/*
 * Turns the command line into one run of the program and its exit code. RunCommandLine registers
 * the options and commands, each bound by reference to an options struct; the parse fills those
 * structs, and the first command found parsed is run with them. The game commands share one path:
 * choose a data folder through GlobalOptions, start a Startup, run, then let WithStoreVerdict turn
 * a failed write into a failure. Exit codes are 0 for success, 1 for a run that failed and 2 for a
 * command line that could not be read.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AutoplayCommand.h"
#include "app/EditCommand.h"
#include "app/LevelFileRun.h"
#include "app/NumberArgument.h"
#include "app/PlayCommand.h"
#include "app/ScratchDataFolder.h"
#include "app/ScreenshotCommand.h"
#include "app/Startup.h"
#include "app/WindowSize.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "game/GameAssets.h"
#include "game/editor/EditorBindings.h"
#include "game/services/DataSaveError.h"
#include "game/services/DataSaveManager.h"
#include "tools/balance/BalanceCommand.h"

namespace app {
namespace {

// Joined to the literal before it by the preprocessor, so the macro must expand to a quoted
// string.
constexpr const char* kVersionLine = "quellmoor " QUELLMOOR_VERSION;

// The folders told here are those that ForPlayer, ForBot and RunScreenshotCommand choose; a change
// to one of them needs a change to this text.
constexpr const char* kFooter =
    "Data folders: the player's progress, preferences, save files and log are kept in the data\n"
    "folder (--data-dir; default $QUELLMOOR_DATA_DIR, else $XDG_DATA_HOME/quellmoor, else\n"
    "~/.local/share/quellmoor). Unless --data-dir is given, the runs the bot plays (autoplay,\n"
    "play --autoplay, quellmoor without a display) keep their own progress in autoplay/ inside\n"
    "it, and screenshot starts each run from a fresh temporary folder: only the player changes\n"
    "the player's progress. Global options may also follow the command.";

// Filled by the parse, so the two functions below give useful answers only after it. An empty
// string stands for an option that was not given.
struct GlobalOptions {
    std::string dataDir;
    std::string assetsDir;
    bool verbose = false;

    // The player's data folder.
    StartupOptions ForPlayer() const {
        StartupOptions startup;
        // Left unset when not given, rather than set to an empty path: RunScreenshotCommand tells
        // by this whether it needs a folder of its own.
        if (!dataDir.empty()) {
            startup.dataDir = dataDir;
        }
        if (!assetsDir.empty()) {
            startup.assetsDir = assetsDir;
        }
        return startup;
    }
    // The bot's: its own folder inside the player's, unless --data-dir names one.
    StartupOptions ForBot() const {
        StartupOptions startup = ForPlayer();
        // Always set afterwards, even when the player's folder was left unset, so a bot run does
        // not depend on the default being worked out again.
        startup.dataDir = ResolveBotDataFolderPath(startup.dataDir).string();
        return startup;
    }
};

// CLI11 writes several lines for a parse error; the user gets one.
int ReportParseError(const CLI::ParseError& error) {
    std::string message = error.what();
    // Keeps the text up to the first line break; a message of one line is left whole.
    if (const auto newline = message.find('\n'); newline != std::string::npos) {
        message.resize(newline);
    }
    std::cerr << "quellmoor: " << message << " (see quellmoor --help)\n";
    // 2 marks a command line that could not be read, apart from the 1 of a run that failed.
    return 2;
}

// A failure may name several problems, one per line; each line gets the program's name.
void PrintErrorLines(const std::string& error) {
    std::size_t start = 0;
    while (start <= error.size()) {
        // With no further line break, find gives npos and min turns it into the end of the text.
        // For "a\nb", of size 3, the pieces are 0 to 1 and 2 to 3; then start is 4 and the loop
        // ends.
        const std::size_t end = std::min(error.find('\n', start), error.size());
        std::cerr << "quellmoor: " << error.substr(start, end - start) << "\n";
        start = end + 1;
    }
}

// Startup first in every game command: the assets are checked before anything is written.
bool StartGame(const StartupOptions& options, Startup& startup) {
    std::string error;
    // On false the reason is already printed, so callers only return 1.
    if (!startup.Run(options, &error)) {
        PrintErrorLines(error);
        return false;
    }
    return true;
}

// A run whose progress did not reach the disk has failed, however it went otherwise. Autoplay
// stops at the first failed write and says so itself.
int WithStoreVerdict(Startup& startup, int exitCode) {
    const engine::PreferenceStore& store = startup.prefs();
    // A run that failed already keeps its own code and message; the store is blamed only when the
    // run itself reported success.
    if (exitCode != 0 || !store.writeFailed()) {
        return exitCode;
    }
    std::cerr << "quellmoor: " << store.firstWriteFailure() << "\n";
    return 1;
}

// --level FILE, checked before anything is written: one line per problem.
bool CheckLevelFile(const StartupOptions& options, const std::string& file, Startup& startup,
                    LevelFileRun& level) {
    // Fills the caller's startup and level, which must then be the same two objects given to
    // StartLevelFile.
    std::vector<std::string> problems;
    if (level.Check(startup, options, file, problems)) {
        return true;
    }
    for (const std::string& problem : problems) {
        PrintErrorLines(problem);
    }
    return false;
}

// The rest of the start after CheckLevelFile: the data folder, then the layout as every level.
bool StartLevelFile(const StartupOptions& options, Startup& startup, LevelFileRun& level) {
    std::string error;
    // The order matters: Begin works on a startup whose data folder is open, and is not tried when
    // opening failed. Either one leaves its reason in the same string.
    if (!startup.OpenDataFolder(options, &error) || !level.Begin(startup, &error)) {
        PrintErrorLines(error);
        return false;
    }
    return true;
}

// Serves both the autoplay command and a start without a command that ends up with no window.
int RunAutoplayCommand(const GlobalOptions& options, const AutoplayOptions& autoplay) {
    Startup startup;
    LevelFileRun level;  // its progress goes before the startup's store
    const StartupOptions bot = options.ForBot();
    if (autoplay.level) {
        // These two steps take the place of StartGame, with the file checked between loading and
        // opening the data folder.
        if (!CheckLevelFile(bot, *autoplay.level, startup, level) ||
            !StartLevelFile(bot, startup, level)) {
            return 1;
        }
    } else if (!StartGame(bot, startup)) {
        return 1;
    }
    // A failed write already gives 1 inside RunAutoplay, and WithStoreVerdict passes that on
    // without a second message.
    return WithStoreVerdict(startup, RunAutoplay(startup, autoplay));
}

// The exit code of the game played in a window, on a started `startup`; empty with
// *windowError set when no window could be opened.
std::optional<int> PlayInAWindow(Startup& startup, const PlayOptions& play,
                                 std::string* windowError) {
    // An empty result means that no window opened, which is not the same as a game that ran and
    // returned a failure code; only the first lets a caller try something else.
    const std::optional<int> played = RunPlay(startup, play, windowError);
    if (!played) {
        *windowError = "cannot open a window: " + *windowError;
        return std::nullopt;
    }
    return WithStoreVerdict(startup, *played);
}

// With a display, play; without one (or when no window opens there) the bot plays three
// levels headless, on its own progress.
int RunWithoutCommand(const GlobalOptions& options) {
    // Two separate questions: whether a display is named at all, and whether it answers. Without
    // the first, the bot plays with no message.
    if (HasDisplay()) {
        std::string windowError;
        if (ConnectToDisplay(&windowError)) {
            // Lives only inside this block, so the player's startup is gone before
            // RunAutoplayCommand makes one for the bot.
            Startup startup;
            if (!StartGame(options.ForPlayer(), startup)) {
                // A start that fails ends the run here; the bot steps in for a missing window, not
                // for a failed start.
                return 1;
            }
            if (const std::optional<int> played =
                    PlayInAWindow(startup, PlayOptions{}, &windowError)) {
                return *played;
            }
        }
        // Reached with the reason from ConnectToDisplay or from PlayInAWindow, whichever failed.
        std::cerr << "quellmoor: " << windowError << "; the bot plays instead\n";
    }
    return RunAutoplayCommand(options, AutoplayOptions{});
}

// A whole-number option, read strictly: what is wrong with its value is the parse error.
CLI::Option* AddWholeNumberOption(CLI::App& command, const std::string& name,
                                  std::function<void(std::uint64_t)> set, std::uint64_t least,
                                  std::uint64_t most, const std::string& description) {
    // Registered as text so that ParseWholeNumber sees exactly what was typed. The option is
    // returned so that a caller can go on with required() or another type name.
    return command
        .add_option_function<std::string>(
            name,
            [name, set, least, most](const std::string& text) {
                // Runs during the parse, long after this function has returned, so name, set and
                // the limits are captured by value.
                const ParsedNumber<std::uint64_t> parsed = ParseWholeNumber(text, least, most);
                if (!parsed.value) {
                    // A ValidationError is a ParseError, so RunCommandLine reports it in one line
                    // and returns 2.
                    throw CLI::ValidationError(name, parsed.problem);
                }
                set(*parsed.value);
            },
            description)
        ->type_name("N");
}

// The counterpart for real numbers, with the same capture by value and the same error path.
// Callers may replace the type name X, as --seconds does with S.
CLI::Option* AddRealNumberOption(CLI::App& command, const std::string& name,
                                 std::function<void(double)> set, double least, double most,
                                 const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [name, set, least, most](const std::string& text) {
                const ParsedNumber<double> parsed = ParseRealNumber(text, least, most);
                if (!parsed.value) {
                    throw CLI::ValidationError(name, parsed.problem);
                }
                set(*parsed.value);
            },
            description)
        ->type_name("X");
}

// The whole 64-bit range is open to a seed; only text that is no whole number or does not fit is
// refused.
constexpr std::uint64_t kLargestSeed = std::numeric_limits<std::uint64_t>::max();

// The callbacks keep a reference to autoplay, which must live until the parse is over. An option
// that is not typed leaves the struct's default.
CLI::App* AddAutoplayCommand(CLI::App& cli, AutoplayOptions& autoplay) {
    CLI::App* command = cli.add_subcommand(
        "autoplay",
        "Let the bot play headless, as fast as it goes, on its own progress (autoplay/ in the "
        "data folder)");
    // The upper limit also keeps the cast to int within range.
    AddWholeNumberOption(
        *command, "--levels",
        [&autoplay](std::uint64_t n) { autoplay.levels = static_cast<int>(n); }, 1, 100000,
        "Levels to play, 1 to 100000 (default 3)");
    AddWholeNumberOption(
        *command, "--seed", [&autoplay](std::uint64_t seed) { autoplay.seed = seed; }, 0,
        kLargestSeed, "Seed of the game and the bot (default 1)");
    // Checked as a double and narrowed to float afterwards; the ends 0 and 1 come through exactly.
    AddRealNumberOption(
        *command, "--skill",
        [&autoplay](double skill) { autoplay.skill = static_cast<float>(skill); }, 0.0, 1.0,
        "How true the bot aims, 0 to 1 (default 1)");
    command
        ->add_option_function<std::string>(
            "--difficulty",
            [&autoplay](const std::string& text) {
                // RunAutoplay uses the row it looks up for this name without testing it, so each
                // word let through here must be in the difficulty table. AddBalanceCommand repeats
                // the same three words.
                if (text != "easy" && text != "normal" && text != "hard") {
                    throw CLI::ValidationError(
                        "--difficulty",
                        text + " is not a difficulty; expected easy, normal or hard");
                }
                autoplay.difficulty = text;
            },
            "Enemy difficulty, easy, normal or hard, stored as the setting (default: the stored "
            "one, normal at first)")
        ->type_name("D");
    command->add_flag("--json", autoplay.json, "End with one JSON line that sums the run");
    // Only the path is kept here. The file is read later, by CheckLevelFile, once the startup is
    // there to check it against.
    command
        ->add_option_function<std::string>(
            "--level", [&autoplay](const std::string& file) { autoplay.level = file; },
            "Play the layout FILE as every level, on a fresh progress of its own (the stored "
            "progress is not touched)")
        ->type_name("FILE");
    return command;
}

// "0,0.5,1": each item read as the single option would be.
template <class Item>
std::vector<Item> ReadList(const std::string& name, const std::string& text,
                           const std::function<Item(const std::string&)>& item) {
    // For "0,0.5,1" the commas are at 1 and 5, so the parts start at 0, 2 and 6; the third finds
    // no comma, takes the rest and ends the loop.
    std::vector<Item> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Refuses an empty text as well as a comma at the start, at the end or next to another:
        // "1," leaves start at the end of the text and gives an empty part.
        if (part.empty()) {
            throw CLI::ValidationError(name, "'" + text + "' has an empty item");
        }
        // The reader may throw for a bad item; then no list is returned at all, and the caller's
        // default is not half replaced.
        items.push_back(item(part));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// Seeds, levels and the output folder must be given; skills, difficulties and jobs keep the
// defaults in BalanceOptions. As above, balance must outlive the parse.
CLI::App* AddBalanceCommand(CLI::App& cli, tools::BalanceOptions& balance) {
    CLI::App* command = cli.add_subcommand(
        "balance",
        "Let the bot play every seed at each skill and difficulty, each run a process of its "
        "own, and write DIR/results.csv and DIR/report.html");
    AddWholeNumberOption(
        *command, "--seeds", [&balance](std::uint64_t n) { balance.seeds = static_cast<int>(n); },
        1, 10000, "Seeds 1 to N, 1 to 10000: one run each at every skill and difficulty")
        ->required();
    AddWholeNumberOption(
        *command, "--levels", [&balance](std::uint64_t n) { balance.levels = static_cast<int>(n); },
        1, 100000, "Levels each run plays, 1 to 100000")
        ->required();
    command
        ->add_option_function<std::string>(
            "--skills",
            [&balance](const std::string& text) {
                // The list typed replaces the default one and is not added to it.
                balance.skills = ReadList<double>("--skills", text, [](const std::string& part) {
                    const ParsedNumber<double> parsed = ParseRealNumber(part, 0.0, 1.0);
                    if (!parsed.value) {
                        throw CLI::ValidationError("--skills", parsed.problem);
                    }
                    return *parsed.value;
                });
            },
            "Skills of the bot, a list from 0 to 1 (default 0,0.5,1)")
        ->type_name("LIST");
    command
        ->add_option_function<std::string>(
            "--difficulty",
            [&balance](const std::string& text) {
                balance.difficulties =
                    ReadList<std::string>("--difficulty", text, [](const std::string& part) {
                        // The same words as for autoplay's --difficulty, tested item by item, so
                        // the message names the one that is wrong and not the whole list.
                        if (part != "easy" && part != "normal" && part != "hard") {
                            throw CLI::ValidationError(
                                "--difficulty",
                                part + " is not a difficulty; expected easy, normal or hard");
                        }
                        return part;
                    });
            },
            "Difficulties, a list of easy, normal and hard (default normal)")
        ->type_name("LIST");
    // The range starts at 1, so 0 cannot be typed to ask for the default; leaving the option out
    // does that.
    AddWholeNumberOption(
        *command, "--jobs", [&balance](std::uint64_t n) { balance.jobs = static_cast<int>(n); }, 1,
        1024, "Runs at a time (default: one per core)");
    command->add_option("--out", balance.out, "The folder for results.csv and report.html")
        ->required()
        ->type_name("DIR");
    return command;
}

// The command as typed, for the report's heading.
std::string CommandLineText(int argc, char** argv) {
    // A fixed name in place of argv[0], so the heading does not depend on where the program is
    // installed. Arguments are joined by single spaces without quoting, for reading.
    std::string text = "quellmoor";
    for (int i = 1; i < argc; ++i) {
        text += " ";
        text += argv[i];
    }
    return text;
}

// No display, or one that does not answer, is said before anything is loaded or written; a
// bad --level file before that.
int RunPlayCommand(const GlobalOptions& options, const PlayOptions& play) {
    // The bot plays on its own progress, as autoplay does.
    const StartupOptions startupOptions = play.autoplay ? options.ForBot() : options.ForPlayer();
    // From here the order is level file, display, data folder. CheckLevelFile and StartLevelFile
    // are two halves of one start, with the connection to the display between them.
    Startup startup;
    LevelFileRun level;  // its progress goes before the startup's store
    if (play.level && !CheckLevelFile(startupOptions, *play.level, startup, level)) {
        return 1;
    }
    std::string windowError;
    // A display that does not answer skips the whole block, so no data folder is opened for a game
    // that cannot be seen.
    if (ConnectToDisplay(&windowError)) {
        const bool started = play.level ? StartLevelFile(startupOptions, startup, level)
                                        : StartGame(startupOptions, startup);
        // The start has printed its reason, so the line about the window below must not follow it.
        if (!started) {
            return 1;
        }
        if (const std::optional<int> played = PlayInAWindow(startup, play, &windowError)) {
            return *played;
        }
    }
    // Reached only without a window, with the message of whichever step failed. Unlike a start
    // without a command, the bot does not take over.
    std::cerr << "quellmoor: " << windowError << "\n";
    return 1;
}

// Unless --data-dir names one, a fresh data folder for each picture: the same command draws
// the same picture, and no one's progress changes.
int RunScreenshotCommand(const GlobalOptions& options, const ScreenshotOptions& screenshot) {
    // ForPlayer and not ForBot, because only the former leaves the folder unset when none was
    // named.
    StartupOptions startupOptions = options.ForPlayer();
    std::unique_ptr<ScratchDataFolder> scratch;  // outlives the startup, which writes into it
    if (!startupOptions.dataDir) {
        std::string error;
        scratch = ScratchDataFolder::Make(&error);
        if (!scratch) {
            PrintErrorLines(error);
            return 1;
        }
        // Put in before the startup runs, so StartGame takes the temporary folder as if it had
        // been typed.
        startupOptions.dataDir = scratch->path().string();
    }
    Startup startup;
    if (!StartGame(startupOptions, startup)) {
        return 1;
    }
    // A picture whose run could not store its progress counts as failed too, even if the PNG was
    // written.
    return WithStoreVerdict(startup, RunScreenshot(startup, screenshot));
}

// --size WxH, checked as it is parsed; *given (when asked for) says it was.
void AddSizeOption(CLI::App& command, WindowSize& size, bool* given = nullptr) {
    // Both size and given are written during the parse, so what they refer to must live that long;
    // the pointer itself is captured by value and may be null.
    command
        .add_option_function<std::string>(
            "--size",
            [&size, given](const std::string& text) {
                const std::optional<WindowSize> parsed = ParseWindowSize(text);
                if (!parsed) {
                    throw CLI::ValidationError(
                        "--size", text +
                                      " is not a size; expected WIDTHxHEIGHT, each a whole "
                                      "number from 1 to " +
                                      std::to_string(kLargestWindowSide));
                }
                // Written only after the text was read in full, so a bad size leaves the default
                // in place.
                size = *parsed;
                if (given != nullptr) {
                    *given = true;
                }
            },
            "Drawable size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
}

CLI::App* AddPlayCommand(CLI::App& cli, PlayOptions& play) {
    CLI::App* command = cli.add_subcommand("play", "Play the game in a window");
    command->add_flag("--fullscreen", play.fullscreen,
                      "Fill the screen, and keep that as the fullscreen setting");
    command->add_flag("--autoplay", play.autoplay,
                      "Let the bot play while you watch, on its own progress as in autoplay");
    // sizeGiven tells a typed 1280x720 from the default of the same value, which the size alone
    // cannot.
    AddSizeOption(*command, play.size, &play.sizeGiven);
    command->add_flag("--mute", play.mute, "Play without sound (the settings stay as they are)");
    // As for autoplay, only the path is stored; RunPlayCommand has the file checked before it asks
    // for a display.
    command
        ->add_option_function<std::string>(
            "--level", [&play](const std::string& file) { play.level = file; },
            "Play the layout FILE as level 1 (and every level after it), on a fresh progress of "
            "its own: your stored progress is not touched")
        ->type_name("FILE");
    return command;
}

CLI::App* AddEditCommand(CLI::App& cli, EditOptions& edit) {
    CLI::App* command = cli.add_subcommand(
        "edit",
        "Open the level editor in a window on FILE (a new layout when it does not exist yet); "
        "without FILE, Save writes levels/<name>.json in the data folder");
    // Not required, so the command also runs without FILE.
    command->add_option("FILE", edit.file, "The layout file to open and save to")
        ->type_name("FILE");
    return command;
}

// The editor needs a window; the one line says where to draw it without one.
int RunEditCommand(const GlobalOptions& options, const EditOptions& edit) {
    std::string windowError;
    // Asked apart from the connection, so that a machine without any display gets the advice about
    // screenshot --edit, while a display that fails gets its own reason below.
    if (!HasDisplay()) {
        std::cerr << "quellmoor: no display to edit on: neither $DISPLAY nor $WAYLAND_DISPLAY is "
                     "set (quellmoor screenshot --edit FILE draws the editor without one)\n";
        return 1;
    }
    if (ConnectToDisplay(&windowError)) {
        Startup startup;
        if (!StartGame(options.ForPlayer(), startup)) {
            return 1;
        }
        // Empty means that no window opened; a code, even a failing one, is the editor's own
        // result and is returned.
        if (const std::optional<int> edited = RunEdit(startup, edit, &windowError)) {
            return WithStoreVerdict(startup, *edited);
        }
        // The prefix is added only for a window that did not open; a message from ConnectToDisplay
        // is printed as it came.
        windowError = "cannot open a window: " + windowError;
    }
    std::cerr << "quellmoor: " << windowError << "\n";
    return 1;
}

// Gathers the choices for one picture in shot, which must outlive the parse. Only --out is
// required.
CLI::App* AddScreenshotCommand(CLI::App& cli, ScreenshotOptions& shot) {
    CLI::App* command = cli.add_subcommand(
        "screenshot",
        "Run a fresh game without a window and write its last frame as a PNG (the same command, "
        "the same picture)");
    command->add_option("--out", shot.out, "The PNG file to write")->required();
    // No flag for a typed size is asked for, so a default size and the same size typed are treated
    // alike.
    AddSizeOption(*command, shot.size);
    // Game time, not wall time; the type name set at the end replaces the X of the shared helper.
    AddRealNumberOption(
        *command, "--seconds", [&shot](double seconds) { shot.seconds = seconds; }, 0.0, 3600.0,
        "Seconds of game time to run, 0 to 3600 (default 3)")
        ->type_name("S");
    AddWholeNumberOption(
        *command, "--seed", [&shot](std::uint64_t seed) { shot.seed = seed; }, 0, kLargestSeed,
        "Seed of the random source");
    command->add_flag("--press-play", shot.pressPlay, "Press the Play button first");
    command->add_flag("--autoplay", shot.autoplay, "Let the bot play the seconds through");
    command->add_option("--input", shot.inputFile,
                        "Play timed input from FILE: lines of TIME key|keydown|keyup NAME or "
                        "TIME press|move|release X Y (window pixels from the top left)")
        ->type_name("FILE");
    command->add_option("--edit", shot.editFile,
                        "Draw the level editor opened on FILE instead of the game (--input then "
                        "drives the editor)")
        ->type_name("FILE");
    command->add_option("--audio-out", shot.audioOut,
                        "Also write the run's sound to FILE, a 48 kHz stereo WAV")
        ->type_name("FILE");
    return command;
}

// One object serves both put and get, since a single one of them runs.
struct SaveOptions {
    std::string name;
    std::string type = "dat";  // also the file name extension

    // Anything but "txt" becomes the dat kind. That is enough because the check on --type lets
    // only the two words through; a third kind needs a change in both places.
    Save_System::Scripts::SaveFileType FileType() const {
        return type == "txt" ? Save_System::Scripts::SaveFileType::TextFile
                             : Save_System::Scripts::SaveFileType::DatFile;
    }
};

void AddSaveFileArguments(CLI::App& command, SaveOptions& save) {
    command.add_option("NAME", save.name, "Save file name, without extension")->required();
    command.add_option("--type", save.type, "File kind: txt or dat (default: dat)")
        ->check(CLI::IsMember({"txt", "dat"}));
}

int PutSaveFile(const SaveOptions& save) {
    // Reads to the end of input through the stream buffer, which skips no white space, so line
    // breaks and blanks reach the save file unchanged. The braces keep this from being read as a
    // function declaration.
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    // Reaching the end of input is normal, so only bad() is asked for. Empty input passes and is
    // handed on as an empty text.
    if (std::cin.bad()) {
        std::cerr << "quellmoor: cannot read standard input\n";
        return 1;
    }
    // A failure here comes as a DataSaveError, which RunSaveCommand catches and prints.
    Save_System::Scripts::DataSaveManager::SaveData(text, save.name, save.FileType());
    return 0;
}

int GetSaveFile(const SaveOptions& save, const AppPaths& paths) {
    const std::optional<std::string> text =
        Save_System::Scripts::DataSaveManager::GetData(save.name, save.FileType());
    // No value means that there is no such file; an empty text is a value and is written out as
    // one.
    if (!text) {
        std::cerr << "quellmoor: no save file \"" << save.name << "." << save.type << "\" in "
                  << paths.data.string() << "\n";
        return 1;
    }
    // No line break is added, so the output is just the saved text. The flush comes before the
    // test below, or a failed write could still be sitting in the buffer unnoticed.
    std::cout << *text << std::flush;
    if (!std::cout) {
        std::cerr << "quellmoor: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

int RunSaveCommand(const GlobalOptions& options, const SaveOptions& save, bool put) {
    // Standard output and standard error carry the command's text and its one error line;
    // the log still reaches the log file.
    engine::Log::SetStderrEnabled(options.verbose);
    Startup startup;
    std::string error;
    if (!startup.Run(options.ForPlayer(), &error)) {
        PrintErrorLines(error);
        return 1;
    }
    try {
        // Inside the try because put and get report a save failure by throwing. WithStoreVerdict
        // sees only codes that were returned.
        return WithStoreVerdict(startup,
                                put ? PutSaveFile(save) : GetSaveFile(save, startup.paths()));
    } catch (const Save_System::Scripts::DataSaveError& failure) {
        std::cerr << "quellmoor: " << failure.what() << "\n";
        return 1;
    }
}

// Each layout file checked as the level list's layouts are: one line per problem, or one
// saying it is good. The assets are good already: they hold the bounds and the archer models.
bool CheckLayoutFiles(const game::GameAssets& assets, const std::vector<std::string>& files) {
    // One bad file does not stop the loop: the rest are still checked, and the result is false if
    // a single one failed.
    bool allGood = true;
    for (const std::string& file : files) {
        std::vector<std::string> problems;
        if (assets.ReadLayoutFile(file, problems)) {
            std::cout << file << ": layout ok\n";
            continue;
        }
        allGood = false;
        for (const std::string& problem : problems) {
            std::cout << problem << "\n";
        }
    }
    return allGood;
}

// Loads every asset and layout and says what is wrong with them, and whether the save files
// have a key; with files named, checks those layouts instead. Writes nothing.
int RunCheck(const GlobalOptions& options, const std::vector<std::string>& files) {
    // The findings go to standard output, as they are this command's result; the log is kept off
    // the terminal unless asked for.
    engine::Log::SetStderrEnabled(options.verbose);
    Startup startup;
    std::vector<std::string> problems;
    // LoadAssets rather than Run: it is the part of the start that reads the assets and stops
    // short of the data folder.
    const bool loaded = startup.LoadAssets(options.ForPlayer(), problems);
    // Named files are checked only against assets that loaded. If those failed, control falls
    // through and their own problems are listed instead.
    if (loaded && !files.empty()) {
        return CheckLayoutFiles(startup.assets(), files) ? 0 : 1;
    }
    // Not tied to loaded: with a known assets folder the panel and save settings are examined even
    // after a failure, so one run lists as much as it can.
    if (!startup.paths().assets.empty()) {
        game::EditorBindings::Load(startup.paths().assets, problems);  // the editor's panel
        // Set before the save settings are asked about, so that resource lookups go to the folder
        // being checked.
        engine::Resources::SetRoot(startup.paths().assets / "Resources");
        if (auto problem = Save_System::Scripts::DataSaveManager::SettingsProblem()) {
            problems.push_back(*problem);
        }
    }
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    // Both tests are needed: the assets may load while the panel or the save settings add a
    // problem afterwards.
    if (!loaded || !problems.empty()) {
        return 1;
    }
    std::cout << "assets ok\n";
    return 0;
}

}  // namespace

// The options structs are locals of this function because the registered options write into them;
// each must be declared before the parse and stay alive until its command has run.
int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Quellmoor: a turn-based 3D archery duel between two castles.", "quellmoor"};
    // `play --data-dir X` as well as `--data-dir X play`: a command passes the options it does
    // not know on to the program.
    cli.fallthrough();
    cli.set_version_flag("--version", kVersionLine, "Print the version and exit");
    GlobalOptions options;
    cli.add_option("--data-dir", options.dataDir,
                   "Data folder: progress, preferences, save files and the log (default: "
                   "$QUELLMOOR_DATA_DIR, else $XDG_DATA_HOME/quellmoor, else "
                   "~/.local/share/quellmoor)")
        ->type_name("DIR");
    cli.add_option("--assets", options.assetsDir,
                   "Folder of the game's assets (default: $QUELLMOOR_ASSETS, else the "
                   "installed assets)")
        ->type_name("DIR");
    cli.add_flag("--verbose", options.verbose,
                 "Show every log line on the terminal, not only the errors (the log file in the "
                 "data folder has them all)");
    CLI::App* checkCommand =
        cli.add_subcommand("check",
                           "Load every asset and level layout and list the problems; with "
                           "FILEs, check those layout files");
    // Stays empty when no FILE is typed, which RunCheck takes as a request to check the assets
    // alone.
    std::vector<std::string> checkFiles;
    checkCommand->add_option("FILE", checkFiles,
                             "Check these layout files instead, each as a level of the game");
    SaveOptions save;
    CLI::App* saveCommand = cli.add_subcommand(
        "save",
        "Read or write the game's own enciphered save files (NAME.dat, NAME.txt in the data "
        "folder); not for saving the game: its progress is kept as it changes, in the "
        "preference store prefs.sqlite3");
    // Exactly one of put and get must follow. That is why the dispatch below may ask only whether
    // put was parsed and take the other case for get.
    saveCommand->require_subcommand(1);
    CLI::App* putCommand =
        saveCommand->add_subcommand("put", "Encipher standard input into the save file NAME");
    CLI::App* getCommand = saveCommand->add_subcommand(
        "get", "Write the deciphered text of the save file NAME to standard output");
    // Both commands write into the same save object, so their arguments cannot drift apart.
    AddSaveFileArguments(*putCommand, save);
    AddSaveFileArguments(*getCommand, save);
    PlayOptions play;
    CLI::App* playCommand = AddPlayCommand(cli, play);
    EditOptions edit;
    CLI::App* editCommand = AddEditCommand(cli, edit);
    ScreenshotOptions screenshot;
    CLI::App* screenshotCommand = AddScreenshotCommand(cli, screenshot);
    AutoplayOptions autoplay;
    CLI::App* autoplayCommand = AddAutoplayCommand(cli, autoplay);
    tools::BalanceOptions balance;
    CLI::App* balanceCommand = AddBalanceCommand(cli, balance);
    cli.footer(kFooter);  // after the commands: they would copy it into their own help
    try {
        // Nothing has been loaded or written yet at this point, so a mistyped command leaves no
        // trace in a data folder.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Help and version requests are thrown as kinds of ParseError, so their handlers must
        // stand before the general one; behind it, asking for help would be reported as an error.
        return cli.exit(help);
    } catch (const CLI::CallForVersion&) {
        std::cout << kVersionLine << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        return ReportParseError(error);
    }
    // The terminal is for what went wrong; the log file has every line.
    engine::Log::SetStderrThreshold(options.verbose ? engine::LogSeverity::Info
                                                    : engine::LogSeverity::Error);
    // At most one branch runs, the first whose command was parsed. No command is required at this
    // level, so having none is not an error and reaches the last line.
    if (checkCommand->parsed()) {
        return RunCheck(options, checkFiles);
    }
    if (saveCommand->parsed()) {
        return RunSaveCommand(options, save, putCommand->parsed());
    }
    if (playCommand->parsed()) {
        return RunPlayCommand(options, play);
    }
    if (editCommand->parsed()) {
        return RunEditCommand(options, edit);
    }
    if (screenshotCommand->parsed()) {
        return RunScreenshotCommand(options, screenshot);
    }
    if (autoplayCommand->parsed()) {
        return RunAutoplayCommand(options, autoplay);
    }
    if (balanceCommand->parsed()) {
        // A balance run starts no Startup here; it gets the global --assets value as typed, empty
        // when it was not given.
        balance.assetsDir = options.assetsDir;
        balance.commandLine = CommandLineText(argc, argv);
        return tools::RunBalance(balance);
    }
    // Only the global options apply here; play and autoplay then run with their default settings.
    return RunWithoutCommand(options);
}

}  // namespace app
