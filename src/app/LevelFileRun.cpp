#include "app/LevelFileRun.h"

#include "app/Startup.h"
#include "game/GameAssets.h"

namespace app {

bool LevelFileRun::Check(Startup& startup, const StartupOptions& options, const std::string& file,
                         std::vector<std::string>& problems) {
    if (!startup.LoadAssets(options, problems)) {
        return false;
    }
    layout_ = startup.assets().ReadLayoutFile(file, problems);
    return layout_.has_value();
}

bool LevelFileRun::Begin(Startup& startup, std::string* error) {
    game::GameAssets& assets = startup.assets();
    progress_ = TemporaryProgress::ForOneLayout(assets, error);
    if (!progress_) {
        return false;
    }
    assets.PlayOnlyLayout(*layout_);
    return true;
}

}  // namespace app
