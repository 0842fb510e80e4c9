#pragma once
// Builds the canvas of the game scene and wires its labels, bars and views into the registry
// and the UI manager.

namespace engine {
class SceneHost;
}

namespace game {

class GameReferenceManager;
class UiManager;

class HudBuilder {
public:
    static void Build(engine::SceneHost& host, GameReferenceManager& registry, UiManager& ui);
};

}  // namespace game
