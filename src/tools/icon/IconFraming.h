#pragma once
// The icon's view of the scene: the player's front archer alone before its castle, seen from
// the enemy's side and a little below, from far off through a narrow lens so that the keep
// behind stands tall beside the archer. The other archers are switched off, so that one figure
// reads at 16 pixels. The scene must have made its archers (a second of game time is enough).

namespace engine {
class Camera;
}

namespace tools {

// False when the scene has no player archer to frame.
bool FrameFrontArcher(engine::Camera& camera);

}  // namespace tools
