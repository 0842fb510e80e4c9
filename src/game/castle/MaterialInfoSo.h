#pragma once
// The three shared materials of archers, bows and projectiles: one per side and the colour of
// the dead. Shared by reference, so every renderer that was given one changes with it.

#include <memory>

#include "engine/render/Material.h"

namespace game {

class MaterialInfoSo {
public:
    std::shared_ptr<engine::Material> playerMaterial;
    std::shared_ptr<engine::Material> enemyMaterial;
    std::shared_ptr<engine::Material> deathMaterial;
};

}  // namespace game
