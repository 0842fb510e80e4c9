#pragma once
// A platform hanging from one or more balloons. Its body is kinematic until a balloon bursts;
// then it falls, and the first castle part it lands on sets it off: it explodes once, pushing
// loose bodies and killing every receiver in `explosionRadius`, and switches itself off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/BalloonType.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

namespace game {

class BalloonPlatformManager : public engine::Component {
public:
    static constexpr float kExplosionForce = 10.0f;
    static constexpr float kExplosionUpwardsModifier = 2.0f;

    float explosionRadius = 1.0f;  // world units
    engine::Ref<engine::Rigidbody> rigidbody;
    bool isBombActive = false;     // has exploded; it explodes at most once
    bool activeCollision = false;  // falling, and may explode on contact
    BalloonType balloonType = BalloonType::Red;

    // Lets the platform fall; a later call changes nothing.
    void ReadyForExplosion();
    void ExplosionDamage(float radius);

    void OnCollisionEnter(engine::Collision& collision) override;
    // Arrows and balloons touch the platform's trigger side too; none of that matters here.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void KillOwnArchers();
    void Push(engine::Collider& collider, float radius) const;
    static void Hurt(engine::Collider& collider);
};

}  // namespace game
