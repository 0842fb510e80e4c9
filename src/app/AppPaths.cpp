/*
 * Picks the folders the program reads from and writes to, and lists the layouts the user saved.
 * For assets, an explicit choice by flag or environment is final, and only without one are the
 * built-in candidates tried in order. File system queries here take error codes, so a missing or
 * unreadable path becomes an empty result or a message.
 */
#include "app/AppPaths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// An unset variable gives a null pointer, which must not reach the std::string constructor;
// callers see unset and empty alike.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

fs::path ResolveAssetsFolder(const std::optional<std::string>& flag, std::string* error) {
    auto chosen = [&](const fs::path& path, const std::string& from) -> fs::path {
        if (IsFolder(path)) {
            return path;
        }
        *error = "assets folder " + path.string() + " (from " + from + ") is not a folder";
        return {};
    };
    // A flag that names no folder is an error and does not fall through to the next source, so a
    // mistyped path is reported.
    if (flag && !flag->empty()) {
        return chosen(*flag, "--assets");
    }
    if (const std::string env = EnvOrEmpty("QUELLMOOR_ASSETS"); !env.empty()) {
        return chosen(env, "$QUELLMOOR_ASSETS");
    }
    const fs::path programFolder = ProgramFolder();
    const std::vector<fs::path> candidates = {
        programFolder / "assets",
        programFolder / QUELLMOOR_ASSETS_FROM_PROGRAM,
        fs::path(QUELLMOOR_SOURCE_ASSETS),
    };
    for (const fs::path& candidate : candidates) {
        if (IsFolder(candidate)) {
            // Removes the ".." steps by text alone: /opt/bin/../share becomes /opt/share.
            return candidate.lexically_normal();
        }
    }
    *error = "no assets folder found beside the program (" + candidates[0].string() + ", " +
             candidates[1].string() + ") nor in the source tree; pass --assets DIR";
    return {};
}

fs::path ResolveDataFolderPath(const std::optional<std::string>& flag) {
    return engine::ResolveDataFolder(flag, "QUELLMOOR_DATA_DIR", "quellmoor").path;
}

fs::path ResolveBotDataFolderPath(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) {
        return *flag;
    }
    // An empty flag counts as absent, so nullopt is passed on and the environment or default
    // decides the parent folder.
    return ResolveDataFolderPath(std::nullopt) / "autoplay";
}

fs::path UserLevelsFolder(const fs::path& dataFolder) {
    return dataFolder / "levels";
}

std::vector<fs::path> ListUserLevels(const fs::path& dataFolder) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entry(UserLevelsFolder(dataFolder), error);
    // If the folder cannot be opened, the loop never starts; if a later step fails, it ends and
    // the files found so far are kept.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        // Kept apart from the loop's error code, so one entry that cannot be examined is skipped
        // without ending the listing.
        std::error_code notAFile;
        if (entry->path().extension() == ".json" && entry->is_regular_file(notAFile)) {
            files.push_back(entry->path());
        }
    }
    // Directory iteration has no defined order, so sorting makes the list repeatable.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

}  // namespace app
