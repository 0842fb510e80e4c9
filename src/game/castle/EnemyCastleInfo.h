#pragma once
// What every level layout's enemy castle is built with: the enemy archer template of each
// model, the health asset, the castle's own layer during its volley, the stone, its dressing
// and the banner.

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/castle/CastleMasonry.h"
#include "game/castle/TeamLook.h"

namespace game {

class EnemyPowerSo;

struct EnemyCastleInfo {
    std::vector<const engine::Prefab*> archers;  // by model index
    EnemyPowerSo* enemyPowerSo = nullptr;
    int deActiveLayerMask = 0;
    std::shared_ptr<engine::Material> stone;
    CastleBanner banner;
    CastleMasonry masonry;
};

}  // namespace game
