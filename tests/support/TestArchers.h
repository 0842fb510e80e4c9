#pragma once
// Archer templates for tests: one small model per side, built once and shared, with plain
// colours for the two sides and the dead.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/castle/ArcherModelInfo.h"
#include "game/castle/ArcherTemplate.h"
#include "game/castle/CharacterType.h"
#include "game/castle/MaterialInfoSo.h"

namespace testing_support {

inline const game::MaterialInfoSo& TestMaterials() {
    static const game::MaterialInfoSo materials = [] {
        game::MaterialInfoSo made;
        made.playerMaterial = std::make_shared<engine::Material>("player");
        made.enemyMaterial = std::make_shared<engine::Material>("enemy");
        made.deathMaterial = std::make_shared<engine::Material>("death");
        return made;
    }();
    return materials;
}

// health: the template health of the model.
inline game::ArcherModelInfo TestModel(const char* name, int health) {
    game::ArcherModelInfo model;
    model.name = name;
    model.health = health;
    return model;
}

inline const engine::Prefab& TestArcher(game::CharacterType side) {
    static const std::unique_ptr<engine::Prefab> player = game::ArcherTemplate::Make(
        TestModel("archer", 3), game::CharacterType::Player, TestMaterials());
    static const std::unique_ptr<engine::Prefab> enemy = game::ArcherTemplate::Make(
        TestModel("archer", 3), game::CharacterType::Enemy, TestMaterials());
    return side == game::CharacterType::Enemy ? *enemy : *player;
}

}  // namespace testing_support
