#pragma once
// Authored values of the pooled projectile and its effects, read from weapons.json.

namespace game {

struct ProjectileSettings {
    float arrowCollisionWaitCo = 0.0f;  // seconds stuck in anything but an archer
    float explosionLifeTime = 0.0f;     // seconds an explosion effect shows
    float buffLifeTime = 0.0f;          // seconds a heal or damage buff shows
};

}  // namespace game
