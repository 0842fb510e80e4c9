#pragma once
// What every command that runs the game does first: find the assets, make the data folder,
// open the log file and the preference store, load the settings resources.

#include <memory>
#include <optional>
#include <string>

#include "app/AppPaths.h"

namespace engine {
class PreferenceStore;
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

    // False with *error set (one line naming the folder or file and the reason).
    bool Run(const StartupOptions& options, std::string* error);

    const AppPaths& paths() const { return paths_; }
    engine::PreferenceStore& prefs() { return *prefs_; }

private:
    AppPaths paths_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    bool logFileOpen_ = false;
};

}  // namespace app
