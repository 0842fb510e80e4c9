#include "game/castle/CastleCharacterPosition.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/DamageAble.h"

namespace game {
namespace {

void JoinPlayerArmy(CharacterBehavior& archer) {
    GameReferenceManager::Instance->playerCastleManager->characterBehaviors.emplace_back(archer);
}

}  // namespace

void CastleCharacterPosition::Awake() {
    // An archer placed in the slot and switched on fills it; otherwise the authored flag holds.
    characterBehavior = GetComponentInChildren<CharacterBehavior>();
    if (characterBehavior) {
        isFilled = true;
    }
}

void CastleCharacterPosition::GenerateAtStart(int, const engine::Prefab& _character) {
    // An archer seated by a purchase before the level start keeps the slot: one archer a slot.
    if (!isFilled || characterBehavior) {
        return;
    }
    MakeArcher(_character);
}

void CastleCharacterPosition::ActiveCharacter(int, const engine::Prefab& _character) {
    CharacterBehavior& archer = MakeArcher(_character);
    engine::Transform& grown = archer.transform();
    grown.SetLocalScale(engine::Vector3(0.0f));
    engine::Tweens::LocalScale(engine::Tweens::Runner(), grown, engine::Vector3(1.0f), kGrowSeconds)
        .SetEase(engine::Ease::InElastic);
    JoinPlayerArmy(archer);
    isFilled = true;
}

void CastleCharacterPosition::UpgradePlayer(bool isChange, int, const engine::Prefab* _character) {
    if (!isFilled) {
        return;
    }
    if (isChange) {
        ReplaceArcher(*_character);
    } else {
        HealArcher();
    }
}

CharacterBehavior& CastleCharacterPosition::MakeArcher(const engine::Prefab& _character) {
    engine::GameObject& copy = engine::Instantiate(_character, &transform());
    copy.transform().SetLocalPosition(engine::Vector3(0.0f));
    characterBehavior = copy.GetComponent<CharacterBehavior>();
    return *characterBehavior;
}

void CastleCharacterPosition::ReplaceArcher(const engine::Prefab& _character) {
    // Collected first: destroying does not unparent at once, but the list must not change
    // under the walk.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : transform().children()) {
        old.push_back(&child->gameObject());
    }
    for (engine::GameObject* object : old) {
        engine::Destroy(*object);
    }
    JoinPlayerArmy(MakeArcher(_character));
}

void CastleCharacterPosition::HealArcher() {
    if (!characterBehavior) {
        characterBehavior = GetComponentInChildren<CharacterBehavior>();
    }
    // Before the level start has made the slot's archer there is nobody to heal; the Gear
    // counter gives the step to the archer made then.
    if (!characterBehavior) {
        return;
    }
    DamageAble& health = *characterBehavior->damageAble;
    if (health.isDeath) {
        return;
    }
    health.healthInfo += 1;
    engine::GameObject& effect =
        UniversalPoolManager::Instance->GetObject(*GameReferenceManager::Instance->healBuff, false);
    effect.transform().SetPosition(characterBehavior->transform().position());
    effect.SetActive(true);
}

}  // namespace game
