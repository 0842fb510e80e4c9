#include "game/castle/CharacterBehavior.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/castle/RagDollManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"

namespace game {
namespace {

// Removal by identity; an archer that is not listed leaves the list as it is.
int RemoveAndCount(std::vector<engine::Ref<CharacterBehavior>>& army, CharacterBehavior& archer) {
    std::erase_if(army,
                  [&](const engine::Ref<CharacterBehavior>& entry) { return entry == &archer; });
    return static_cast<int>(army.size());
}

}  // namespace

void CharacterBehavior::SetRig(const Rig& rig, const MaterialInfoSo& materials) {
    dummyParent = rig.dummyParent;
    dummyTarget = rig.dummyTarget;
    target = rig.target;
    animator = rig.animator;
    collider = rig.collider;
    skinnedMeshRenderer = rig.skinnedMeshRenderer;
    materialInfoSo = &materials;
}

void CharacterBehavior::Awake() {
    _ragDollManager = GetComponent<RagDollManager>();
    damageAble = GetComponent<DamageAble>();
    bowWeaponManager->SetBowMaterial(characterType);
}

void CharacterBehavior::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    // A player's archer stays unhittable until the first enemy volley is readied.
    collider->SetEnabled(characterType == CharacterType::Enemy);
    GameManager::Instance->GameStartAction.Subscribe(this, [this] { OnGameStartResponse(); });
}

void CharacterBehavior::OnDestroy() {
    if (GameManager::Instance) {
        GameManager::Instance->GameStartAction.Unsubscribe(this);
    }
}

void CharacterBehavior::ChangeRotation(float value) {
    ChangeDummyTargetRotation(value);
}

void CharacterBehavior::ChangeDummyTargetRotation(float rotationAngle) {
    // The castles face each other, so the same angle turns the two sides opposite ways. The
    // pivot keeps its own x and y and turns about z only.
    const float z = characterType == CharacterType::Player ? -rotationAngle : rotationAngle;
    const engine::Vector3 current = dummyParent->localEulerAngles();
    const engine::Quaternion end = engine::math::Euler(current.x, current.y, z);
    // The tween dies with the pivot, a part of this archer, so `this` outlives it; one pointer
    // keeps the callback free of heap memory on every drag frame.
    engine::Tweens::LocalRotation(engine::Tweens::Runner(), *dummyParent, end, kAimSeconds)
        .OnComplete([this] {
            if (target && dummyTarget) {
                target->SetPosition(dummyTarget->position());
            }
        });
}

void CharacterBehavior::ResetRotation() {
    ChangeDummyTargetRotation(0.0f);
}

void CharacterBehavior::CharacterDeath() {
    damageAble->isDeath = true;
    DeathColor();
    gameObject().SetLayer(engine::Layers::NameToLayer("DeActive"));
    RemoveFromCastle();
    ActivateRagDoll();
}

void CharacterBehavior::ActiveArrowCollision() {
    collider->SetEnabled(true);
    gameObject().SetLayer(engine::Layers::NameToLayer("Character"));
}

void CharacterBehavior::DeActiveArrowCollision() {
    gameObject().SetLayer(engine::Layers::NameToLayer("DeActive"));
}

void CharacterBehavior::OnGameStartResponse() {}

void CharacterBehavior::RemoveFromCastle() {
    GameReferenceManager& registry = *_gameReferenceManager;
    // Scenes made for a test of the castles alone may have no level driver.
    if (registry.levelManager && registry.levelManager->ArcherDeathAction.HasSubscribers()) {
        registry.levelManager->ArcherDeathAction.Invoke(*this);
    }
    if (characterType == CharacterType::Enemy) {
        const int left = RemoveAndCount(registry.enemyCastleManager->characterBehaviors, *this);
        registry.uiManager->UpdateEnemyAmountInfo(left);
        registry.coinManager->IncreaseCoin();
        return;
    }
    const int left = RemoveAndCount(registry.playerCastleManager->characterBehaviors, *this);
    registry.uiManager->UpdatePlayerAmountInfo(left);
}

void CharacterBehavior::DeathColor() {
    skinnedMeshRenderer->SetSharedMaterial(materialInfoSo->deathMaterial);
}

void CharacterBehavior::ActivateRagDoll() {
    _ragDollManager->RagDollOn();
    animator->SetEnabled(false);
    collider->SetEnabled(false);
    Invoke("DeActivateRagDollDelay", kRagDollSeconds, [this] { DeActivateRagDollDelay(); });
}

void CharacterBehavior::DeActivateRagDollDelay() {
    _ragDollManager->RagDollOff();
}

}  // namespace game
