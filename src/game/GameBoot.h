#pragma once
// What the game asks of the program at start-up, before the first scene loads.

namespace game {

// Adds the game's run-once-at-load hooks (settings resources) to the engine's list.
void RegisterLoadHooks();

}  // namespace game
