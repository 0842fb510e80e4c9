#pragma once
// One model of the player's archer evolution chain.

namespace engine {
class Prefab;
}

namespace game {

struct UpgradeCharacterInfo {
    int levelIndex = 0;                               // authored; nothing reads it
    const engine::Prefab* characterObject = nullptr;  // the archer template of this model
};

}  // namespace game
