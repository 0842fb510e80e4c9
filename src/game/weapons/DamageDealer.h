#pragma once
// Deals a projectile's damage on contact: a plain arrow takes one point from the first receiver
// it touches in a flight; a power-up explodes, pushing loose bodies and killing every receiver
// in its radius. The projectile's NormalArrow handles the same contact for the flight itself.

#include "engine/core/Component.h"
#include "game/weapons/ArrowType.h"
#include "game/weapons/DamageDealerInfo.h"
#include "game/weapons/IDamageDealer.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class NormalArrow;
struct DamageSo;

class DamageDealer : public engine::Component, public IDamageDealer {
public:
    static constexpr float kExplosionForce = 10.0f;
    static constexpr float kExplosionUpwardsModifier = 2.0f;

    DamageDealerInfo damageDealerInfo;
    int currentDamageState = 0;
    const DamageSo* damageSo = nullptr;
    ArrowType arrowType = ArrowType::PlayerArrow;  // editor data; nothing reads it

    // The damage of the current state in the table, 0 when no row matches. Hits do not use
    // it: a direct hit always takes one point.
    int GetDamageAmount() const;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void DealDirectHit(engine::Collider& other);
    void Explode(const NormalArrow& arrow);
    float ExplosionRadius(const NormalArrow& arrow) const;
    void Push(engine::Collider& collider, float radius) const;
    void Hurt(engine::Collider& collider);
    // Tells the level that this projectile took health from what `receiver` holds.
    void ReportHurt(engine::GameObject& receiver);

    bool _isDamgeGiven = false;
};

}  // namespace game
