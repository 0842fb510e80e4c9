/*
 * Collects the archers seated in the enemy castle and runs their volley. Start enters the castle
 * in GameReferenceManager, through which the player's castle reaches it, and fills
 * characterBehaviors, the list that aiming, bending and launching walk. A volley begins with
 * SpawnArrows, which puts the player's castle back on its normal layers, moves this one off them
 * and starts the enemy turn; LaunchWeapons comes after it. An archer's position in the list also
 * names its camera target, so the order must hold through a volley.
 */
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/ArmyBows.h"

#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/EnemyPowerSo.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/presentation/CameraShaker.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"

namespace game {

void EnemyCastleManager::Awake() {
    // AddCharacters hands currentHealth to the archers in Start, so it has to be worked out here,
    // one stage earlier.
    enemyPowerSo->SetCurrentHealth();
}

void EnemyCastleManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    _gameReferenceManager->enemyCastleManager = this;
    AddCharacters();
}

void EnemyCastleManager::AddCharacters() {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            if (!slot->isFilled) {
                continue;
            }
            characterBehaviors.push_back(slot->characterBehavior);
            slot->characterBehavior->damageAble->healthInfo = enemyPowerSo->currentHealth;
        }
    }
}

void EnemyCastleManager::SpawnArrows() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.playerCastleManager->ResetLayerMask();
    registry.cameraShaker->isShakeCamera = false;
    registry.targetGroupArrow->SetOnlyTarget({transform(), 1.0f, 1.0f});
    registry.arrowVirtualCamera->gameObject().SetActive(true);
    DeActiveLayerMask();
    // LaunchWeapons puts each archer's projectile in its entry.
    registry.targetGroupArrow->SetEmptyTargets(characterBehaviors.size());
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        // A dead archer gets no arrow but keeps its place in the list, so the target entries still
        // match the archers' indexes.
        if (archer->damageAble->isDeath) {
            continue;
        }
        archer->bowWeaponManager->SpawnBowArrow(ArrowType::EnemyArrow);
        archer->DeActiveArrowCollision();
    }
    // The turn is handed over only after every living archer has its arrow.
    StartEnemyThrow();
    registry.playerCastleManager->ActiveCharacterCollision();
}

void EnemyCastleManager::ChangeRotation(float rotationValue) {
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        archer->ChangeRotation(rotationValue);
    }
}

void EnemyCastleManager::BendBows(float draw) {
    BendArmyBows(characterBehaviors, draw);
}

void EnemyCastleManager::LaunchWeapons(float forceValue) {
    for (std::size_t i = 0; i < characterBehaviors.size(); ++i) {
        CharacterBehavior& archer = *characterBehaviors[i];
        archer.bowWeaponManager->LaunchArrow(forceValue, archer, ArrowType::EnemyArrow,
                                             static_cast<int>(i));
    }
}

void EnemyCastleManager::LaunchWeapons(const std::vector<float>& forces) {
    // The shorter list ends the volley: with four archers and three forces, the archer at index 3
    // does not shoot.
    for (std::size_t i = 0; i < characterBehaviors.size() && i < forces.size(); ++i) {
        CharacterBehavior& archer = *characterBehaviors[i];
        archer.bowWeaponManager->LaunchArrow(forces[i], archer, ArrowType::EnemyArrow,
                                             static_cast<int>(i));
    }
}

void EnemyCastleManager::ActiveCharacterCollision() {
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        if (!archer->damageAble->isDeath) {
            archer->ActiveArrowCollision();
        }
    }
}

void EnemyCastleManager::DeActiveLayerMask() {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        // SetLayer takes a layer's index, as with the NameToLayer result below, so
        // deActiveLayerMask holds one index and not a set of bits.
        part->dotCollider->gameObject().SetLayer(deActiveLayerMask);
        part->SetLayerMask(deActiveLayerMask);
    }
    const int deActive = engine::Layers::NameToLayer("DeActive");
    for (const engine::Ref<engine::GameObject>& prop : castleProps) {
        prop->SetLayer(deActive);
    }
}

void EnemyCastleManager::ResetLayerMask() {
    // Undoes DeActiveLayerMask: dot colliders go back to their own layer, parts and props to 0. No
    // earlier layer is remembered, so a prop authored on another one ends on 0 as well.
    const int dotLayer = engine::Layers::NameToLayer("DotCollider");
    for (const engine::Ref<CastlePart>& part : castleParts) {
        part->dotCollider->gameObject().SetLayer(dotLayer);
        part->SetLayerMask(0);
    }
    for (const engine::Ref<engine::GameObject>& prop : castleProps) {
        prop->SetLayer(0);
    }
}

void EnemyCastleManager::StartEnemyThrow() {
    _gameReferenceManager->inputTurnManager->StartEnemyTurn();
}

}  // namespace game
