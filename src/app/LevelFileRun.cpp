/*
 * Reads a layout file, then starts a run on it. Check must have returned true before Begin, which
 * dereferences the layout without testing it.
 */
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
    // A member, so that the play lasts beyond this call.
    play_ = std::make_unique<SingleLayoutPlay>(startup.assets());
    return play_->Begin(*layout_, error);
}

}  // namespace app
