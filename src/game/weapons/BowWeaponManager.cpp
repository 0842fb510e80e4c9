/*
 * Runs one archer's bow through a volley. The nocked arrow is only a prop that is shown and
 * hidden; what flies is a separate pooled projectile, placed where the prop is drawn and turned to
 * the archer's aim. SetParts has to come before any colouring, and Start before a launch or
 * power-up, since they supply the materials and registry those steps read. A loaded power-up stays
 * on the bow until a launch hands it to the projectile and clears it.
 */
#include "game/weapons/BowWeaponManager.h"

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NormalArrow.h"

namespace game {

void BowWeaponManager::SetParts(engine::MeshRenderer& bow, const MaterialInfoSo& materials) {
    bowMeshRenderer = bow;
    // Only the address is kept, so the materials must outlive this bow.
    materialInfoSo = &materials;
}

void BowWeaponManager::Start() {
    // Nothing is nocked until the archer's side readies a volley.
    arrow->SetActive(false);
    _gameReferenceManager = GameReferenceManager::Instance;
}

void BowWeaponManager::SetBowMaterial(CharacterType characterType) {
    bowMeshRenderer->SetSharedMaterial(characterType == CharacterType::Enemy
                                           ? materialInfoSo->enemyMaterial
                                           : materialInfoSo->playerMaterial);
}

void BowWeaponManager::SpawnBowArrow(ArrowType arrowType) {
    arrowMeshRenderer->SetSharedMaterial(arrowType == ArrowType::EnemyArrow
                                             ? materialInfoSo->enemyMaterial
                                             : materialInfoSo->playerMaterial);
    arrow->SetActive(true);
    // ShowPowerUp hides this mesh and ResetBowArrowMesh leaves it hidden, so readying the next
    // arrow is what brings it back.
    arrowMesh->SetActive(true);
}

void BowWeaponManager::LaunchArrow(float forceValue, CharacterBehavior& characterBehavior,
                                   ArrowType arrowType, int targetGroupIndex) {
    // A dead archer leaves before anything is taken from the pool, so its camera group slot and
    // any loaded power-up stay as they were.
    if (characterBehavior.damageAble->isDeath) {
        return;
    }
    NormalArrow& projectile = TakeProjectile(targetGroupIndex);
    AimProjectile(projectile.transform(), characterBehavior, arrowType);
    normalArrow = projectile;
    projectile.PrepareArrow(arrowType);
    if (isPowerUp) {
        projectile.SetPowerUpArrow(currentPowerUpType);
    }
    // Switched on only once its pose, side and power-up are set, so it does not appear with those
    // of an earlier flight.
    projectile.gameObject().SetActive(true);
    projectile.LaunchArrow(forceValue);
    characterBehavior.ChangeDummyTargetRotation(0.0f);
    arrow->SetActive(false);
    // A loaded power-up is spent by this one shot.
    ResetBowArrowMesh();
}

void BowWeaponManager::ShowPowerUp(PowerUpType powerUpType) {
    isPowerUp = true;
    currentPowerUpType = powerUpType;
    (powerUpType == PowerUpType::Hammer ? hammerMesh : bombMesh)->SetActive(true);
    arrowMesh->SetActive(false);
    engine::GameObject& buff =
        UniversalPoolManager::Instance->GetObject(*_gameReferenceManager->healBuff, false);
    buff.transform().SetPosition(transform().position());
    buff.SetActive(true);
}

void BowWeaponManager::ResetBowArrowMesh() {
    isPowerUp = false;
    hammerMesh->SetActive(false);
    bombMesh->SetActive(false);
}

// The index is cast to an unsigned size, so it must not be negative, and the pooled prefab must
// carry a NormalArrow on its root.
NormalArrow& BowWeaponManager::TakeProjectile(int targetGroupIndex) {
    engine::GameObject& object =
        UniversalPoolManager::Instance->GetObject(*_gameReferenceManager->arrowPoolAble, false);
    // The volley camera frames every projectile of the volley; the caller sized the group.
    _gameReferenceManager->targetGroupArrow->SetTarget(static_cast<std::size_t>(targetGroupIndex),
                                                       {object.transform(), 1.0f, 1.0f});
    return *object.GetComponent<NormalArrow>();
}

void BowWeaponManager::AimProjectile(engine::Transform& projectile,
                                     const CharacterBehavior& characterBehavior,
                                     ArrowType arrowType) const {
    projectile.SetPosition(arrowMeshRenderer->transform().position());
    projectile.SetRotation(LaunchRotation(characterBehavior, arrowType));
}

// Only the z angle of the aim's world rotation counts, and the sides mirror each other: an aim of
// 20 degrees gives (20, 90, -90) for the player and (-20, -90, -90) for the enemy.
engine::Quaternion BowWeaponManager::LaunchRotation(const CharacterBehavior& characterBehavior,
                                                    ArrowType arrowType) {
    const float aim = engine::math::EulerAngles(characterBehavior.dummyParent->rotation()).z;
    // Forward then points at the other castle, raised by the archer's aim.
    return arrowType == ArrowType::PlayerArrow ? engine::math::Euler(aim, 90.0f, -90.0f)
                                               : engine::math::Euler(-aim, -90.0f, -90.0f);
}

// Uses the same rotation as the fired projectile, so the answer matches the shot while the aim is
// unchanged.
engine::Vector3 BowWeaponManager::LaunchDirection(const CharacterBehavior& characterBehavior,
                                                  ArrowType arrowType) {
    return LaunchRotation(characterBehavior, arrowType) * engine::Vector3(0.0f, 0.0f, 1.0f);
}

}  // namespace game
