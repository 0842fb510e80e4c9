#pragma once
// What every command that runs the game does first: find the assets, make the data folder
// and take its lock, open the log file and the preference store, load the settings resources.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"

namespace engine {
class DataFolderLock;
class PreferenceStore;
}  // namespace engine
namespace game {
class GameAssets;
}

namespace app {

struct StartupOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
};

class Startup {
public:
    Startup();
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // False with *error set: one line naming the folder or file and the reason (a data folder
    // that another running copy holds names that process), or one line per problem of the
    // assets.
    bool Run(const StartupOptions& options, std::string* error);
    // Finds and loads the assets only, writing nothing; the problems go to `problems`.
    bool LoadAssets(const StartupOptions& options, std::vector<std::string>& problems);
    // The rest of Run, once LoadAssets has succeeded: a command may check more of what it
    // was given against the assets before anything is written.
    bool OpenDataFolder(const StartupOptions& options, std::string* error);

    const AppPaths& paths() const { return paths_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    game::GameAssets& assets() { return *assets_; }

private:
    AppPaths paths_;
    std::unique_ptr<engine::DataFolderLock> lock_;  // released last, after the store is closed
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<game::GameAssets> assets_;
    bool logFileOpen_ = false;
};

}  // namespace app
