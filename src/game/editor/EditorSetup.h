#pragma once
// What the editor scene is opened with: the assets it checks and draws with, the layout to
// edit, where it saves, and what the front end does for it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/match/LevelLayout.h"
#include "game/presentation/UiLayoutDesc.h"

namespace game {

class GameAssets;

struct EditorSetup {
    GameAssets* assets = nullptr;  // outlives the scene
    UiLayoutDesc ui;               // assets/ui/editor-ui.json
    LevelLayout layout;            // what the editor opens with
    // The file the layout was opened from and is saved to; empty: a file in `levelsFolder`
    // named after the layout.
    std::filesystem::path file;
    std::filesystem::path levelsFolder;
    // What `check` said of the file as it was opened, shown until the author saves.
    std::vector<std::string> openProblems;
    // Plays a layout without problems as level 1 and comes back; empty where there is no
    // window to play in.
    std::function<void(const LevelLayout&)> testPlay;
};

}  // namespace game
