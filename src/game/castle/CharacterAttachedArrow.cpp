/*
 * Flashes a living archer that has been hit and puts a marker from the pool at its position; Start
 * must have run first, because the death check goes through the reference it stores.
 */
#include "game/castle/CharacterAttachedArrow.h"

#include "engine/core/GameObject.h"
#include "game/castle/CharacterBehavior.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/HitFlash.h"

namespace game {

void CharacterAttachedArrow::Start() {
    _characterBehavior = GetComponent<CharacterBehavior>();
}

void CharacterAttachedArrow::AddDummyArrow(engine::Transform&) {
    if (_characterBehavior->damageAble->isDeath) {
        return;
    }
    HitFlash* flash = GetComponent<HitFlash>();
    if (flash == nullptr) {
        flash = &gameObject().AddComponent<HitFlash>();  // once, at the archer's first hit
    }
    flash->Flash();
    engine::GameObject& marker = UniversalPoolManager::Instance->GetObject(
        *GameReferenceManager::Instance->damageBuff, false);
    // Placed before it is switched on, so it does not appear first where an earlier use left it.
    marker.transform().SetPosition(transform().position());
    marker.SetActive(true);
}

}  // namespace game
