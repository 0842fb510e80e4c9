/*
 * Turns a projectile's trigger contact into damage along one of two paths, chosen by whether its
 * NormalArrow carries a power-up. A plain contact costs one receiver a point, and _isDamgeGiven
 * then blocks further direct hits until the component is enabled again. A power-up instead gathers
 * the colliders in a sphere, and pushes and then hurts each in turn. Both paths end by reporting
 * the hurt object to the level's subscribers.
 */
#include "game/weapons/DamageDealer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/weapons/DamageSo.h"
#include "game/weapons/IDamageAble.h"
#include "game/weapons/NormalArrow.h"

namespace game {
namespace {

bool IsDeActive(const engine::GameObject& object) {
    return object.layer() == engine::Layers::NameToLayer("DeActive");
}

}  // namespace

int DamageDealer::GetDamageAmount() const {
    // Rows are searched in order, so the first of two rows with the same key wins.
    for (const DamageDealerState& state : damageDealerInfo.damageDealerStates) {
        if (state.damageDealerState == currentDamageState) {
            return state.damageValue;
        }
    }
    return 0;
}

void DamageDealer::OnEnable() {
    // A pooled projectile starts every flight able to hit again.
    _isDamgeGiven = false;
}

void DamageDealer::OnTriggerEnter(engine::Collider& other) {
    NormalArrow& arrow = *GetComponent<NormalArrow>();
    if (arrow.isPowerUp) {
        // Every contact while the power-up is still carried explodes again.
        Explode(arrow);
        // This hides the meshes but leaves isPowerUp set; NormalArrow clears that when it is
        // disabled.
        arrow.DeActiveBombMesh();
        return;
    }
    DealDirectHit(other);
}

void DamageDealer::DealDirectHit(engine::Collider& other) {
    IDamageAble* receiver = other.gameObject().GetComponent<IDamageAble>();
    const engine::BoxCollider* box = other.gameObject().GetComponent<engine::BoxCollider>();
    // Only an enabled box collider takes arrow damage, so an archer's other colliders (rag
    // doll, slot) do not count as a hit.
    if (receiver == nullptr || _isDamgeGiven || box == nullptr || !box->enabled()) {
        return;
    }
    receiver->GetDamage(1);
    // Set only after a hit that counted, so touching something without health first leaves the
    // arrow able to hurt the next receiver.
    _isDamgeGiven = true;
    ReportHurt(other.gameObject());
}

void DamageDealer::Explode(const NormalArrow& arrow) {
    if (!arrow.isPowerUp) {
        return;
    }
    const float radius = ExplosionRadius(arrow);
    std::vector<engine::Collider*> colliders;
    engine::Physics::OverlapSphere(transform().position(), radius, colliders);
    for (engine::Collider* collider : colliders) {
        Push(*collider, radius);
        Hurt(*collider);
    }
}

float DamageDealer::ExplosionRadius(const NormalArrow& arrow) const {
    // damageSo starts out null and must be set before a power-up explodes.
    return arrow.isBomb ? damageSo->bombRadius : damageSo->hammerRadius;
}

void DamageDealer::Push(engine::Collider& collider, float radius) const {
    engine::GameObject& object = collider.gameObject();
    engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
    // Other projectiles stay where they stuck.
    if (body == nullptr || IsDeActive(object) ||
        body->gameObject().GetComponent<DamageDealer>() != nullptr) {
        return;
    }
    // A kinematic body does not respond to forces, so it is released before the push.
    body->SetKinematic(false);
    body->AddExplosionForce(kExplosionForce, transform().position(), radius,
                            kExplosionUpwardsModifier, engine::ForceMode::Impulse);
}

void DamageDealer::Hurt(engine::Collider& collider) {
    IDamageAble* receiver = collider.gameObject().GetComponent<IDamageAble>();
    // Neither the box collider test nor _isDamgeGiven applies here, so one blast can hurt many
    // receivers.
    if (receiver == nullptr || IsDeActive(collider.gameObject())) {
        return;
    }
    receiver->GetDamageMax();
    _isDamgeGiven = true;
    ReportHurt(collider.gameObject());
}

void DamageDealer::ReportHurt(engine::GameObject& receiver) {
    // Scenes made for a test of the damage alone may have no level driver.
    const engine::Ref<GameReferenceManager>& registry = GameReferenceManager::Instance;
    if (!registry || !registry->levelManager) {
        return;
    }
    LevelManager& level = *registry->levelManager;
    if (level.ArcherHurtAction.HasSubscribers()) {
        // Sent for any kind of receiver, buildings and ground included; a subscriber has to tell
        // them apart.
        level.ArcherHurtAction.Invoke(*GetComponent<NormalArrow>(), receiver);
    }
}

}  // namespace game
