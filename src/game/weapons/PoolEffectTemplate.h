#pragma once
// A pooled effect that shows a coloured sphere, or bursts of particles, and switches itself
// off after its lifetime: the explosions `arrowBomb` and `thunderBomb`, the buffs `healBuff`
// and `damageBuff`, the balloons' bursts and the chest's.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"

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
        // When there are any, these burst each time the effect is switched on, in place of
        // the sphere.
        std::vector<engine::ParticleBurst> bursts;
    };

    static std::unique_ptr<engine::Prefab> Make(const Look& look);
};

}  // namespace game
