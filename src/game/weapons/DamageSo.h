#pragma once
// Explosion radii in world units, shared by every projectile.

namespace game {

struct DamageSo {
    float bombRadius = 0.0f;
    float hammerRadius = 0.0f;
};

}  // namespace game
