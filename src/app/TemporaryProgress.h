#pragma once
// A progress of its own for a run of one layout, so that the player's is not touched: a fresh
// preference store in a scratch folder, holding a copy of the player's settings and nothing
// else, installed in place of the installed store until this goes. Then the store that was
// installed is installed again, and the scratch folder is removed with everything the run
// stored in it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ScratchDataFolder.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
class GameAssets;
}

namespace app {

class TemporaryProgress {
public:
    // Null with *error set (one line) when no scratch folder can be made. A store must be
    // installed; its values of `keptKeys` are copied.
    static std::unique_ptr<TemporaryProgress> Begin(const std::vector<std::string>& keptKeys,
                                                    std::string* error);
    // Ends it: the store that was installed is installed again (once). The scratch store stays
    // until this goes, as a frame that began with it commits it at its end.
    ~TemporaryProgress();
    void End();
    TemporaryProgress(const TemporaryProgress&) = delete;
    TemporaryProgress& operator=(const TemporaryProgress&) = delete;

    engine::PreferenceStore& prefs() { return *store_; }
    // Where the run's store lives; removed when this goes.
    const std::filesystem::path& folder() const { return folder_->path(); }

    // For a run of one layout: keeps the player's settings, the difficulty and whether the
    // first run's help was seen. One layout is no castle set to conquer, so the endless mode
    // notice counts as seen.
    static std::unique_ptr<TemporaryProgress> ForOneLayout(const game::GameAssets& assets,
                                                           std::string* error);
    static std::vector<std::string> SettingKeys(const game::GameAssets& assets);

private:
    TemporaryProgress() = default;

    std::unique_ptr<ScratchDataFolder> folder_;  // outlives the store in it
    std::unique_ptr<engine::PreferenceStore> store_;
    engine::PreferenceStore* previous_ = nullptr;
};

}  // namespace app
