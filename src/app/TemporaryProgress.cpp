/*
 * Swaps the installed preference store for a scratch one and back again. Begin makes the folder,
 * opens a store in it, copies the kept keys and installs the new store last; End, which the
 * destructor also runs, reinstalls the earlier one. ForOneLayout is Begin with the keys from
 * SettingKeys, plus one notice marked as shown.
 */
#include "app/TemporaryProgress.h"

#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/GameSettings.h"
#include "game/shell/HelpView.h"

namespace app {

std::unique_ptr<TemporaryProgress> TemporaryProgress::Begin(
    const std::vector<std::string>& keptKeys, std::string* error) {
    std::unique_ptr<ScratchDataFolder> folder = ScratchDataFolder::Make(error);
    if (!folder) {
        return nullptr;
    }
    auto progress = std::unique_ptr<TemporaryProgress>(new TemporaryProgress());
    progress->store_ = std::make_unique<engine::PreferenceStore>(folder->path() / "prefs.sqlite3");
    // Moved only after its path has served to open the store. The folder belongs to the object
    // from here on, so the store is destroyed before it.
    progress->folder_ = std::move(folder);
    progress->previous_ = &engine::Prefs::Store();
    for (const std::string& key : keptKeys) {
        // A value out of range stays out of range: whoever reads it corrects it, as ever.
        if (progress->previous_->HasKey(key)) {
            // A key the player has not stored stays absent from the scratch store too.
            progress->store_->SetInt(key, progress->previous_->GetInt(key));
        }
    }
    engine::Prefs::Install(progress->store_.get());
    return progress;
}

TemporaryProgress::~TemporaryProgress() {
    End();
}

void TemporaryProgress::End() {
    // When another store is installed this does nothing, so a second call, or the destructor after
    // an explicit End, cannot displace a store installed since.
    if (engine::Prefs::Installed() == store_.get()) {
        engine::Prefs::Install(previous_);
    }
}

std::unique_ptr<TemporaryProgress> TemporaryProgress::ForOneLayout(const game::GameAssets& assets,
                                                                   std::string* error) {
    std::unique_ptr<TemporaryProgress> progress = Begin(SettingKeys(assets), error);
    if (progress) {
        progress->store_->SetInt(game::EndlessModeNotice::kShownKey, 1);
    }
    return progress;
}

std::vector<std::string> TemporaryProgress::SettingKeys(const game::GameAssets& assets) {
    std::vector<std::string> keys;
    for (const game::SettingRow& row : game::GameSettings::Rows()) {
        keys.emplace_back(row.key);
    }
    keys.push_back(assets.difficultySo.settingKey);
    keys.emplace_back(game::HelpView::kSeenKey);
    return keys;
}

}  // namespace app
