/*
 * Takes health away in points or all at once; either way Die runs a single time, because a
 * receiver already dead returns before anything changes, camera shake included.
 */
#include "game/weapons/DamageAble.h"

#include "engine/core/GameObject.h"

#include "game/castle/CharacterBehavior.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/CameraShaker.h"

namespace game {

void DamageAble::GetDamage(int damageAmount) {
    if (isDeath) {
        return;
    }
    healthInfo -= damageAmount;
    // Health may end below 0: with 1 left, a hit of 3 stores -2.
    if (healthInfo <= 0) {
        Die();
    }
    ShakeCamera();
}

void DamageAble::GetDamageMax() {
    if (isDeath) {
        return;
    }
    healthInfo = 0;
    Die();
    ShakeCamera();
}

void DamageAble::Die() {
    isDeath = true;
    if (damageAbleType == DamageAbleType::Character) {
        GetComponent<CharacterBehavior>()->CharacterDeath();
    }
}

void DamageAble::ShakeCamera() {
    GameReferenceManager::Instance->cameraShaker->ShakeCamera();
}

}  // namespace game
