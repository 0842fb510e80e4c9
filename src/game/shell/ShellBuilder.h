#pragma once
// Makes the scene's shell: the ShellManager and its pages from the shell's layout, on a canvas
// drawn above the HUD.

namespace engine {
class SceneHost;
}

namespace game {

class GameAssets;
class ShellManager;

class ShellBuilder {
public:
    static ShellManager& Build(engine::SceneHost& host, GameAssets& assets);
};

}  // namespace game
