#pragma once
// The title's "Your levels", filled in from the files: the layouts in the data folder's levels
// folder (ListUserLevels), each read and checked as `check FILE` does, and played as a
// SingleLayoutPlay.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/SingleLayoutPlay.h"
#include "game/shell/ShellState.h"
#include "game/shell/UserLevels.h"

namespace game {
class GameAssets;
}

namespace app {

class UserLevelFiles final : public game::UserLevels {
public:
    // The assets must outlive this.
    UserLevelFiles(game::GameAssets& assets, std::filesystem::path dataFolder);

    std::vector<game::UserLevelEntry> List() override;
    bool Play(std::size_t index) override;
    void Leave() override;
    bool playing() const override { return play_.playing(); }

    // "field \"name\": expected a non-empty string: missing (and 2 more)": the first problem
    // without the file's path, which the list shows beside it.
    static std::string ProblemText(const std::filesystem::path& file,
                                   const std::vector<std::string>& problems);

private:
    game::GameAssets& assets_;
    std::filesystem::path dataFolder_;
    std::vector<std::filesystem::path> files_;  // as the last List found them
    SingleLayoutPlay play_;
};

// The title offers `levels` while this lives.
class OfferedUserLevels {
public:
    OfferedUserLevels(game::ShellState& shell, UserLevelFiles& levels) : shell_(shell) {
        shell_.userLevels = &levels;
    }
    ~OfferedUserLevels() { shell_.userLevels = nullptr; }
    OfferedUserLevels(const OfferedUserLevels&) = delete;
    OfferedUserLevels& operator=(const OfferedUserLevels&) = delete;

private:
    game::ShellState& shell_;
};

}  // namespace app
