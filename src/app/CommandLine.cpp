#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/Startup.h"

namespace app {
namespace {

constexpr const char* kVersionLine = "quellmoor " QUELLMOOR_VERSION;

struct GlobalOptions {
    std::string dataDir;
    std::string assetsDir;

    StartupOptions ToStartup() const {
        StartupOptions startup;
        if (!dataDir.empty()) {
            startup.dataDir = dataDir;
        }
        if (!assetsDir.empty()) {
            startup.assetsDir = assetsDir;
        }
        return startup;
    }
};

// CLI11 writes several lines for a parse error; the user gets one.
int ReportParseError(const CLI::ParseError& error) {
    std::string message = error.what();
    if (const auto newline = message.find('\n'); newline != std::string::npos) {
        message.resize(newline);
    }
    std::cerr << "quellmoor: " << message << " (see quellmoor --help)\n";
    return 2;
}

int RunWithoutCommand(const GlobalOptions& options, const CLI::App& cli) {
    Startup startup;
    std::string error;
    if (!startup.Run(options.ToStartup(), &error)) {
        std::cerr << "quellmoor: " << error << "\n";
        return 1;
    }
    // The window and the headless game come with their own commands; until then the
    // program lists what it offers.
    std::cout << cli.help();
    return 0;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Quellmoor: a turn-based 3D archery duel between two castles.", "quellmoor"};
    cli.set_version_flag("--version", kVersionLine, "Print the version and exit");
    GlobalOptions options;
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saves, preferences and the log "
                   "(default: $QUELLMOOR_DATA_DIR, else $XDG_DATA_HOME/quellmoor)");
    cli.add_option("--assets", options.assetsDir,
                   "Folder of the game's assets (default: $QUELLMOOR_ASSETS, else the "
                   "installed assets)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << kVersionLine << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        return ReportParseError(error);
    }
    return RunWithoutCommand(options, cli);
}

}  // namespace app
