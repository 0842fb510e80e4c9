#pragma once
// The game scene: its builder makes the registry, the managers, the cameras and the player's
// castle, and the level driver builds the level layout. GameManager.GameOver reloads it by
// name.

#include <string_view>

namespace engine {
class SceneHost;
}

namespace game {

class GameAssets;

class GameScene {
public:
    static constexpr std::string_view kName = "Game";

    // Registers the builder with the host; the assets must outlive every load of the scene.
    static void Register(engine::SceneHost& host, GameAssets& assets);
};

}  // namespace game
