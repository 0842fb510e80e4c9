#pragma once
// `quellmoor edit [FILE]`: the level editor in a window. FILE is opened and saved to; one that
// does not exist yet starts a new layout, one that `check` rejects opens with its problems
// listed (what can be read of it shown) and is not written until the author saves. Without
// FILE the layout is saved into the user's levels folder under its name. Closing the window
// (or Ctrl+Q) with changes not saved only warns the first time.
//
// Test-play (F5) plays the layout as level 1 in the same window on a fresh progress of its
// own, in a temporary data folder; the player's progress store is put back afterwards, and
// Esc or a shown result (after a moment to read it) returns to the editor as it was.

#include <filesystem>
#include <optional>
#include <string>

#include "app/WindowSize.h"

namespace game {
class GameAssets;
struct EditorSetup;
}  // namespace game

namespace app {

class Startup;

struct EditOptions {
    std::string file;  // empty: none given
};

// Fills the setup for FILE (or none): the layout, its problems, where it saves (the user's
// levels folder in `dataFolder`) and the editor's UI from `assetsFolder`; false with *error
// set when the editor's own UI asset does not load.
bool OpenEditorSetup(game::GameAssets& assets, const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& dataFolder, const std::string& file,
                     game::EditorSetup& setup, std::string* error);

// The exit code; empty with *windowError set when no window could be opened.
std::optional<int> RunEdit(Startup& startup, const EditOptions& options, std::string* windowError);

}  // namespace app
