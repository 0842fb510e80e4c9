#pragma once

namespace engine {
class Prefab;
}

namespace game {

// One entry of the level list: an authoring label and the layout's template.
struct LevelReference {
    int levelNumber = 0;  // no operation reads it
    const engine::Prefab* levelTemplate = nullptr;
};

}  // namespace game
