#include "game/weapons/PoolEffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/ObjectLifeTime.h"
#include "game/services/UniversalPoolAble.h"
#include "game/weapons/ExplosionBomb.h"

namespace game {

std::unique_ptr<engine::Prefab> PoolEffectTemplate::Make(const Look& look) {
    return std::make_unique<engine::Prefab>(look.name, [look](engine::GameObject& root) {
        engine::GameObject& sphere = root.CreateChild("sphere");
        sphere.transform().SetLocalScale(engine::Vector3(look.diameter));
        sphere.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere, look.material);
        root.AddComponent<ObjectLifeTime>().lifeTime = look.lifeTime;
        if (look.isExplosion) {
            root.AddComponent<ExplosionBomb>();
        }
        root.AddComponent<UniversalPoolAble>().objectName = look.name;
    });
}

}  // namespace game
