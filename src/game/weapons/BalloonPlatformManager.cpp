#include "game/weapons/BalloonPlatformManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/CustomDebug.h"
#include "game/weapons/BalloonEffect.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/IDamageAble.h"
#include "game/weapons/PowerUpManager.h"

namespace game {
namespace {

using Custom_Debug_Log::Scripts::CustomDebug;

bool IsDeActive(const engine::GameObject& object) {
    return object.layer() == engine::Layers::NameToLayer("DeActive");
}

}  // namespace

void BalloonPlatformManager::ReadyForExplosion() {
    rigidbody->SetKinematic(false);
    activeCollision = true;
    CustomDebug::Log(activeCollision ? "True" : "False");
}

void BalloonPlatformManager::OnCollisionEnter(engine::Collision& collision) {
    // Several parts touched in one landing come in one after another; the flag keeps it to
    // one explosion.
    if (!activeCollision || !collision.gameObject().CompareTag("castlePart") || isBombActive) {
        return;
    }
    isBombActive = true;
    // Its archers go with it. A platform knocked loose while its balloon still holds would
    // otherwise switch off with them alive, and the level could never be won.
    KillOwnArchers();
    gameObject().SetActive(false);
    ExplosionDamage(explosionRadius);
    gameObject().SetActive(false);
}

void BalloonPlatformManager::KillOwnArchers() {
    CastlePart* part = GetComponentInChildren<CastlePart>();
    if (part == nullptr) {
        return;
    }
    // A copy: each death takes the archer out of its castle's lists.
    const std::vector<engine::Ref<CharacterBehavior>> archers = part->characterBehaviors;
    for (const engine::Ref<CharacterBehavior>& archer : archers) {
        if (archer && !archer->damageAble->isDeath) {
            archer->damageAble->GetDamageMax();
        }
    }
}

void BalloonPlatformManager::OnTriggerEnter(engine::Collider& /*other*/) {}

void BalloonPlatformManager::ExplosionDamage(float radius) {
    const engine::Vector3 centre = transform().position();
    std::vector<engine::Collider*> colliders;
    engine::Physics::OverlapSphere(centre, radius, colliders);
    for (engine::Collider* collider : colliders) {
        Push(*collider, radius);
        Hurt(*collider);
    }
    ShowBalloonEffect(balloonType, centre);
    GameReferenceManager::Instance->powerUpManager->ExplosionTimeSlow();
    gameObject().SetActive(false);
}

void BalloonPlatformManager::Push(engine::Collider& collider, float radius) const {
    engine::GameObject& object = collider.gameObject();
    engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
    // Stuck projectiles stay where they are.
    if (body == nullptr || IsDeActive(object) || object.GetComponent<DamageDealer>() != nullptr) {
        return;
    }
    body->SetKinematic(false);
    body->AddExplosionForce(kExplosionForce, transform().position(), radius,
                            kExplosionUpwardsModifier, engine::ForceMode::Impulse);
}

void BalloonPlatformManager::Hurt(engine::Collider& collider) {
    IDamageAble* receiver = collider.gameObject().GetComponent<IDamageAble>();
    if (receiver == nullptr || IsDeActive(collider.gameObject())) {
        return;
    }
    receiver->GetDamageMax();
}

}  // namespace game
