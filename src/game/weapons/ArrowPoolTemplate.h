#pragma once
// The pooled projectile template `arrowPoolAble`: shaft and head, bomb and hammer meshes, a
// trail, a body with a trigger, tagged "arrow" on the "Projectile" layer.

#include <memory>

#include "engine/core/Prefab.h"

namespace game {

class MaterialInfoSo;
struct ArrowAnimationSo;
struct DamageSo;
struct ProjectileSettings;

class ArrowPoolTemplate {
public:
    static constexpr const char* kName = "arrowPoolAble";

    // Everything passed must outlive every copy.
    static std::unique_ptr<engine::Prefab> Make(const MaterialInfoSo& materials,
                                                const ArrowAnimationSo& shake,
                                                const DamageSo& damageSo,
                                                const ProjectileSettings& settings);
};

}  // namespace game
