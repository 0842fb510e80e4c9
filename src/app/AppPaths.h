#pragma once
// Where the program finds its assets and keeps its data.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppPaths {
    std::filesystem::path assets;
    std::filesystem::path data;
};

// The assets folder: the flag, else $QUELLMOOR_ASSETS, else "assets" beside the program,
// else the installed assets (share/quellmoor/assets beside bin/, or where the build was told
// to install them: share/games/quellmoor/assets beside games/), else the source tree's (a
// build tree).
// Empty with *error set when none of them is a folder.
std::filesystem::path ResolveAssetsFolder(const std::optional<std::string>& flag,
                                          std::string* error);

// The data folder: the flag, else $QUELLMOOR_DATA_DIR, else $XDG_DATA_HOME/quellmoor, else
// ~/.local/share/quellmoor. Not created here.
std::filesystem::path ResolveDataFolderPath(const std::optional<std::string>& flag);

// Where the bot plays: the flag as it stands, else "autoplay" inside the data folder, so that
// the bot's runs go on from one another and never change the player's progress (and a bot
// can play while the player does: each folder has its own lock). Not created here.
std::filesystem::path ResolveBotDataFolderPath(const std::optional<std::string>& flag);

// The player's own level layouts: "levels" in the data folder. Not created here; the first
// layout saved there makes it.
std::filesystem::path UserLevelsFolder(const std::filesystem::path& dataFolder);

// The layout files (*.json) in the user's levels folder, sorted by name; none when the folder
// is missing or cannot be read.
std::vector<std::filesystem::path> ListUserLevels(const std::filesystem::path& dataFolder);

}  // namespace app
