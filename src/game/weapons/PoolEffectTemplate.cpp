/*
 * Turns a look into a prefab whose setup function fills the root it is given: a sphere child or a
 * particle system first, then the lifetime, the optional explosion marker and the pool key.
 */
#include "game/weapons/PoolEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/ObjectLifeTime.h"
#include "game/services/UniversalPoolAble.h"
#include "game/weapons/ExplosionBomb.h"
#include "game/weapons/ParticleEffect.h"

namespace game {

std::unique_ptr<engine::Prefab> PoolEffectTemplate::Make(const Look& look) {
    // The look is captured by value, so the function does not depend on the caller's copy staying
    // alive.
    return std::make_unique<engine::Prefab>(look.name, [look](engine::GameObject& root) {
        if (look.bursts.empty()) {
            engine::GameObject& sphere = root.CreateChild("sphere");
            sphere.transform().SetLocalScale(engine::Vector3(look.diameter));
            sphere.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere, look.material);
        } else {
            // Room for one round of all the bursts together: counts of 30 and 20 ask for 50.
            std::size_t room = 0;
            for (const engine::ParticleBurst& burst : look.bursts) {
                room += static_cast<std::size_t>(burst.count);
            }
            auto& particles = root.AddComponent<engine::ParticleSystem>(room);
            root.AddComponent<ParticleEffect>(particles, look.bursts);
        }
        root.AddComponent<ObjectLifeTime>().lifeTime = look.lifeTime;
        if (look.isExplosion) {
            root.AddComponent<ExplosionBomb>();
        }
        root.AddComponent<UniversalPoolAble>().objectName = look.name;
    });
}

}  // namespace game
