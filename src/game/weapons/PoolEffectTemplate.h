#pragma once
// A pooled effect that shows a coloured sphere and switches itself off after its lifetime:
// the explosions `arrowBomb` and `thunderBomb`, and the buffs `healBuff` and `damageBuff`.

#include <memory>
#include <string>

#include "engine/core/Prefab.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

class PoolEffectTemplate {
public:
    struct Look {
        std::string name;  // also the pool key
        std::shared_ptr<engine::Material> material;
        float diameter = 1.0f;
        float lifeTime = 1.0f;     // seconds of scaled game time
        bool isExplosion = false;  // carries the ExplosionBomb marker
    };

    static std::unique_ptr<engine::Prefab> Make(const Look& look);
};

}  // namespace game
