#pragma once
// Authored values of the pooled projectile and its effects, read from weapons.json.

namespace game {

struct ProjectileSettings {
    float arrowCollisionWaitCo = 0.0f;  // seconds stuck in anything but an archer
    // Game seconds after which a projectile that met nothing has left the field: fallen past
    // the ground's edge, under it, or on an arc too high to come back in a volley's time.
    float maxFlightTime = 10.0f;
    float explosionLifeTime = 0.0f;  // seconds an explosion effect shows
    float buffLifeTime = 0.0f;       // seconds a heal or damage buff shows
};

}  // namespace game
