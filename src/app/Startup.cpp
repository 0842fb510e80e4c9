#include "app/Startup.h"

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/GameAssets.h"
#include "game/GameBoot.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DataSaveManager.h"

namespace app {
namespace {

constexpr const char* kLockFile = "quellmoor.lock";

}  // namespace

Startup::Startup() = default;

Startup::~Startup() {
    if (prefs_) {
        // Installed together with the store, so they go with it.
        game::AnalyticsService::UninstallServices();
        Save_System::Scripts::DataSaveManager::SetPersistentDataPath({});
        engine::Prefs::Install(nullptr);
    }
    if (logFileOpen_) {
        engine::Log::CloseFile();
    }
}

bool Startup::LoadAssets(const StartupOptions& options, std::vector<std::string>& problems) {
    std::string error;
    paths_.assets = ResolveAssetsFolder(options.assetsDir, &error);
    if (paths_.assets.empty()) {
        problems.push_back(error);
        return false;
    }
    assets_ = game::GameAssets::Load(paths_.assets, problems);
    return assets_ != nullptr;
}

bool Startup::Run(const StartupOptions& options, std::string* error) {
    std::vector<std::string> problems;
    if (!LoadAssets(options, problems)) {
        error->clear();
        for (const std::string& problem : problems) {
            *error += (error->empty() ? "" : "\n") + problem;
        }
        return false;
    }
    return OpenDataFolder(options, error);
}

bool Startup::OpenDataFolder(const StartupOptions& options, std::string* error) {
    // Nothing is written to the data folder before the assets are known to be good.
    paths_.data = ResolveDataFolderPath(options.dataDir);
    std::string reason;
    if (!engine::EnsureFolder(paths_.data, &reason)) {
        *error = "cannot use data folder " + reason;  // the reason starts with the folder
        return false;
    }
    // Two copies on one folder would each overwrite what the other stored; the second one
    // stops here, before it has written anything.
    lock_ = engine::DataFolderLock::Acquire(paths_.data, kLockFile, error);
    if (!lock_) {
        return false;
    }
    if (!engine::Log::OpenFile(paths_.data / "quellmoor.log", error)) {
        return false;  // the error names the file
    }
    logFileOpen_ = true;
    prefs_ = std::make_unique<engine::PreferenceStore>(paths_.data / "prefs.sqlite3");
    engine::Prefs::Install(prefs_.get());
    // The save files and the analytics event logs live in the data folder too.
    Save_System::Scripts::DataSaveManager::SetPersistentDataPath(paths_.data);
    game::AnalyticsService::InstallJsonLinesServices(paths_.data);
    // The chosen difficulty is a setting: it shapes the enemy of every level of the run.
    assets_->ApplyDifficulty(assets_->difficultySo.StoredIndex());

    // Layer names and the collision matrix, before any scene makes objects.
    assets_->physicsSettings->Apply();
    engine::Resources::SetRoot(paths_.assets / "Resources");
    game::RegisterLoadHooks();
    engine::LoadHooks::RunAll();
    return true;
}

}  // namespace app
