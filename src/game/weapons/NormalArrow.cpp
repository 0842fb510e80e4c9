#include "game/weapons/NormalArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/castle/CharacterAttachedArrow.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/services/CustomDebug.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/ArrowAnimationSo.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/ProjectileSettings.h"

namespace game {
namespace {

constexpr float kStillSquaredSpeed = 1e-10f;
// Slower than this for longer than gravity allows in flight: the projectile has come to rest.
constexpr float kRestSquaredSpeed = 1e-4f;
constexpr float kRestSeconds = 0.1f;

bool IsArcher(const engine::GameObject& object) {
    return object.CompareTag("Player") || object.CompareTag("Enemy");
}

}  // namespace

void NormalArrow::SetParts(engine::MeshRenderer& mesh, engine::GameObject& trail,
                           const MaterialInfoSo& materials, const ProjectileSettings& timing) {
    meshRenderer = mesh;
    weaponTrail = trail;
    materialInfoSo = &materials;
    arrowCollisionWaitCo = timing.arrowCollisionWaitCo;
    maxFlightTime = timing.maxFlightTime;
}

void NormalArrow::PrepareArrow(ArrowType _arrowType) {
    arrowType = _arrowType;
    SetArrowColor(_arrowType);
}

void NormalArrow::SetPowerUpArrow(PowerUpType powerUpType) {
    isBomb = powerUpType == PowerUpType::Bomb;
    isPowerUp = true;
    (isBomb ? bomb : hammer)->SetActive(true);
    meshRenderer->gameObject().SetActive(false);
}

void NormalArrow::LaunchArrow(float forceValue) {
    launchForce = forceValue;
    ActivateRigidbody();
    arrowRb->SetVelocity(transform().forward() * launchForce);
    StartFlight();
}

void NormalArrow::LaunchArrow() {
    StartFlight();
}

void NormalArrow::DeActiveBombMesh() {
    hammer->SetActive(false);
    bomb->SetActive(false);
}

void NormalArrow::OnEnable() {
    // Every reuse from the pool starts a new flight.
    isCollision = false;
    isLunched = false;
    isStopped = false;
    _isWeaponStopCalled = false;
}

void NormalArrow::OnDisable() {
    // Only a carried power-up changes the meshes, and nothing else clears it.
    if (isPowerUp) {
        ResetArrowPowerUps();
    }
    // Switched off in flight by something else (a burst balloon, the low boundary): it leaves
    // the thrown list now. Waiting for the camera to clear the list would stall a volley whose
    // other projectiles never reach the far castle. The usual sequence has removed it already.
    if (isLunched && GameReferenceManager::Instance) {
        if (LevelManager* level = GameReferenceManager::Instance->levelManager.Get()) {
            level->RemoveFromThrownArrows(*this);
        }
    }
}

void NormalArrow::FixedUpdate() {
    if (isStopped || !isLunched) {
        return;
    }
    const engine::Vector3 velocity = arrowRb->velocity();
    if (!FlightGoesOn(velocity)) {
        return;
    }
    // Near rest the direction is noise; keep the last nose.
    if (glm::dot(velocity, velocity) < kStillSquaredSpeed) {
        return;
    }
    arrowRb->MoveRotation(engine::math::LookRotation(velocity, transform().up()));
}

void NormalArrow::OnTriggerEnter(engine::Collider& other) {
    if (!isCollision || _isWeaponStopCalled) {
        return;
    }
    if (isPowerUp) {
        Explode();
    }
    WeaponStop();
    ShowImpact();
    DoShakeAnimation();
    LevelManager* level = LevelManager::OfScene();
    if (level != nullptr && level->ArrowStuckAction.HasSubscribers()) {
        level->ArrowStuckAction.Invoke(*this, other.gameObject());
    }
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(DeactivateArrowCo(engine::Ref<engine::GameObject>(other.gameObject())));
    }
}

bool NormalArrow::FlightGoesOn(const engine::Vector3& velocity) {
    const float step = engine::Time::fixedDeltaTime();
    _flightTime += step;
    if (_flightTime > maxFlightTime) {
        // Leaves the thrown list as it goes back to the pool.
        gameObject().SetActive(false);
        return false;
    }
    _restTime = glm::dot(velocity, velocity) < kRestSquaredSpeed ? _restTime + step : 0.0f;
    if (_restTime < kRestSeconds) {
        return true;
    }
    // At rest without a contact: it lies where it stopped, as a stuck one does.
    WeaponStop();
    StartCoroutine(DeactivateArrowCo({}));
    return false;
}

void NormalArrow::ActivateRigidbody() {
    arrowRb->SetKinematic(false);
    arrowRb->SetUseGravity(true);
}

void NormalArrow::StartFlight() {
    isCollision = true;
    weaponTrail->SetActive(true);
    isLunched = true;
    _flightTime = 0.0f;
    _restTime = 0.0f;
    GameReferenceManager::Instance->levelManager->AddToThrownArrows(*this);
}

void NormalArrow::Explode() {
    GameReferenceManager& registry = *GameReferenceManager::Instance;
    registry.powerUpManager->ExplosionTimeSlow();
    Custom_Debug_Log::Scripts::CustomDebug::Log("power up");
    const UniversalPoolAble& effect = isBomb ? *registry.arrowBomb : *registry.thunderBomb;
    engine::GameObject& explosion = UniversalPoolManager::Instance->GetObject(effect, false);
    explosion.transform().SetPosition(transform().position());
    explosion.SetActive(true);
    if (registry.levelManager && registry.levelManager->ExplosionAction.HasSubscribers()) {
        registry.levelManager->ExplosionAction.Invoke(*this);
    }
}

// Dust and splinters where the arrow sticks; a scene without the effect shows none.
void NormalArrow::ShowImpact() {
    const UniversalPoolAble* impact = GameReferenceManager::Instance->arrowImpact.Get();
    if (impact == nullptr) {
        return;
    }
    engine::GameObject& effect = UniversalPoolManager::Instance->GetObject(*impact, false);
    effect.transform().SetPosition(transform().position());
    effect.SetActive(true);
}

void NormalArrow::WeaponStop() {
    isStopped = true;
    _isWeaponStopCalled = true;
    arrowRb->SetKinematic(true);
    arrowRb->SetUseGravity(false);
    weaponTrail->SetActive(false);
}

engine::Coroutine NormalArrow::DeactivateArrowCo(engine::Ref<engine::GameObject> hitObject) {
    if (hitObject && IsArcher(*hitObject)) {
        co_await engine::NextFrame();
        // The marker stands in for the projectile, which leaves at once.
        if (hitObject) {
            if (auto* attached = hitObject->GetComponent<CharacterAttachedArrow>()) {
                attached->AddDummyArrow(transform());
            }
        }
    } else {
        co_await engine::WaitForSeconds(arrowCollisionWaitCo);
    }
    GameReferenceManager::Instance->levelManager->RemoveFromThrownArrows(*this);
    gameObject().SetActive(false);
}

void NormalArrow::SetArrowColor(ArrowType side) {
    meshRenderer->SetSharedMaterial(side == ArrowType::EnemyArrow ? materialInfoSo->enemyMaterial
                                                                  : materialInfoSo->playerMaterial);
}

void NormalArrow::DoShakeAnimation() {
    const ArrowAnimationSo& shake = *arrowAnimationSo;
    engine::Tweens::ShakeRotation(engine::Tweens::Runner(), transform(), shake.animationDuration,
                                  shake.strength, shake.vibrato, shake.randomness, shake.fadeOut);
}

void NormalArrow::ResetArrowPowerUps() {
    isBomb = false;
    isPowerUp = false;
    bomb->SetActive(false);
    hammer->SetActive(false);
    meshRenderer->gameObject().SetActive(true);
}

}  // namespace game
