/*
 * Lists the layout files of the data folder and plays one by its position in that list. List keeps
 * the paths it found in files_ and Play looks its index up there, so Play refuses every index
 * until List has run. Both read the file anew, so a file that was listed as good can still be
 * refused.
 */
#include "app/UserLevelFiles.h"

#include <optional>

#include "app/AppPaths.h"
#include "engine/log/Log.h"
#include "game/GameAssets.h"

namespace app {

namespace fs = std::filesystem;

UserLevelFiles::UserLevelFiles(game::GameAssets& assets, fs::path dataFolder)
    : assets_(assets), dataFolder_(std::move(dataFolder)), play_(assets) {}

std::string UserLevelFiles::ProblemText(const fs::path& file,
                                        const std::vector<std::string>& problems) {
    if (problems.empty()) {
        return {};
    }
    const std::string prefix = file.string() + ": ";
    std::string text = problems.front();
    // A search from position 0 matches only at the very start, so a path further on in the text
    // stays.
    if (text.rfind(prefix, 0) == 0) {
        text.erase(0, prefix.size());
    }
    // Three problems give the first one's text and " (and 2 more)".
    if (problems.size() > 1) {
        text += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    return text;
}

std::vector<game::UserLevelEntry> UserLevelFiles::List() {
    files_ = ListUserLevels(dataFolder_);
    std::vector<game::UserLevelEntry> entries;
    // One entry per file, readable or not, keeps the entries' positions equal to the indexes Play
    // uses.
    for (const fs::path& file : files_) {
        std::vector<std::string> problems;
        const std::optional<game::LevelLayout> layout = assets_.ReadLayoutFile(file, problems);
        if (layout) {
            entries.push_back({layout->name, {}});
        } else {
            entries.push_back({file.filename().string(), ProblemText(file, problems)});
        }
    }
    return entries;
}

bool UserLevelFiles::Play(std::size_t index) {
    if (index >= files_.size()) {
        return false;
    }
    std::vector<std::string> problems;
    const std::optional<game::LevelLayout> layout = assets_.ReadLayoutFile(files_[index], problems);
    if (!layout) {
        return false;
    }
    std::string error;
    if (!play_.Begin(*layout, &error)) {
        engine::Log::Error("cannot play " + files_[index].string() + ": " + error);
        return false;
    }
    return true;
}

void UserLevelFiles::Leave() {
    play_.End();
}

}  // namespace app
