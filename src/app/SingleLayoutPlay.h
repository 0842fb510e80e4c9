#pragma once
// One layout played as every level, in a running game, on a progress of its own
// (TemporaryProgress::ForOneLayout); End puts back the level list and the store that were there
// before, for the next scene load. The title's Your levels plays its files so, and so may a
// tool that plays a layout and goes back to what it was doing.

#include <memory>
#include <string>
#include <vector>

#include "app/TemporaryProgress.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelReference.h"

namespace game {
class GameAssets;
}

namespace app {

class SingleLayoutPlay {
public:
    // The assets must outlive this.
    explicit SingleLayoutPlay(game::GameAssets& assets) : assets_(assets) {}
    ~SingleLayoutPlay() { End(); }
    SingleLayoutPlay(const SingleLayoutPlay&) = delete;
    SingleLayoutPlay& operator=(const SingleLayoutPlay&) = delete;

    // Ends a play still on first. False with *error set (one line) when no progress can be
    // made; nothing changed then.
    bool Begin(const game::LevelLayout& layout, std::string* error);
    void End();
    bool playing() const { return progress_ != nullptr; }

private:
    // The level list as it was before the layout took its place.
    struct LevelList {
        std::vector<game::LevelLayout> layouts;
        std::vector<game::LevelReference> references;
        int currentLevel = 0;
        int currentRandomIndex = 0;
        int minimumRandomIndex = 0;
    };

    game::GameAssets& assets_;
    LevelList before_;
    std::unique_ptr<TemporaryProgress> progress_;
    // The progress just ended: the frame that ended it commits it at its end, so it goes at
    // the next Begin or with this.
    std::unique_ptr<TemporaryProgress> ended_;
};

}  // namespace app
