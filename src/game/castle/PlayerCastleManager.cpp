/*
 * Keeps the player's castle alive between scenes and replays its stored upgrades on waking. Awake
 * builds the bought parts and marks the bought slots as filled, without archers; AddCharacters
 * later puts an archer in each filled slot and lists it in characterBehaviors, which the volley
 * methods walk. Purchases change the same state during play: Castle moves a part from
 * availableCastleParts to castleParts, Army fills the next free slot, and Gear goes through every
 * slot. SpawnArrows must come before LaunchWeapons, which uses an archer's list position as its
 * camera entry.
 */
#include "game/castle/PlayerCastleManager.h"
#include "game/castle/ArmyBows.h"

#include <algorithm>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterSo.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/UiManager.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"

namespace game {

engine::Ref<PlayerCastleManager> PlayerCastleManager::Instance;

namespace {

GameReferenceManager& Registry() {
    return *GameReferenceManager::Instance;
}

bool Contains(const std::vector<engine::Ref<CharacterBehavior>>& army,
              const engine::Ref<CharacterBehavior>& archer) {
    return std::find(army.begin(), army.end(), archer) != army.end();
}

// Counts slots on parts marked full too, which NextFreeSlot passes over, so the number is an upper
// limit on the archers that can be seated.
int EmptySlots(const std::vector<engine::Ref<CastlePart>>& parts) {
    int empty = 0;
    for (const engine::Ref<CastlePart>& part : parts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            empty += slot->isFilled ? 0 : 1;
        }
    }
    return empty;
}

}  // namespace

void PlayerCastleManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
    characterInfo->SetCurrentCharacterInfo();
    // Parts come before archers: the stored Army count is limited to the empty slots in
    // castleParts and fills them, so the slots on bought parts must already be there.
    SetCastleUpgradeAtStart();
    SetArmyUpgradeAtStart();
}

void PlayerCastleManager::Start() {
    characterBehaviors.clear();
}

void PlayerCastleManager::SetCastleUpgradeAtStart() {
    // One call past the last part is what marks a castle with none left as complete.
    const int partsLeft = static_cast<int>(availableCastleParts.size());
    const int built =
        engine::Prefs::GetInt(upgradeSo->castleUpgrade, engine::IntRange::Count(partsLeft + 1));
    for (int i = 0; i < built; ++i) {
        UpgradeCastleResponse(false);
    }
}

void PlayerCastleManager::SetArmyUpgradeAtStart() {
    const int bought = engine::Prefs::GetInt(upgradeSo->armyUpgrade,
                                             engine::IntRange::Count(EmptySlots(castleParts)));
    // The stored purchases are replayed as the Army upgrade made them, without archers: the
    // same slots, and a part they fill is marked full. A castle rebuilt after a restart then
    // answers the next purchases as the one that made them would have.
    for (int marked = 0; marked < bought; ++marked) {
        // Searched afresh each time, because CheckIncreasePossible below can close the part that
        // the last slot came from.
        const FreeSlot free = NextFreeSlot();
        if (free.slot == nullptr) {
            break;
        }
        free.slot->isFilled = true;
        free.part->CheckIncreasePossible();
    }
    // Nothing left to seat means nothing to buy: the Army button takes no coins then.
    isPlayerNoIncrement = !CanSeatArcher();
}

// Takes the first empty slot of the first part not marked full. Bought parts are appended to
// castleParts, so older parts fill up first: with two parts of two slots and one slot filled, the
// next archer goes to the first part's other slot, and the one after it to the second part.
PlayerCastleManager::FreeSlot PlayerCastleManager::NextFreeSlot() const {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        if (part->isNotIncrease) {
            continue;
        }
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            if (!slot->isFilled) {
                return {part.Get(), slot.Get()};
            }
        }
    }
    return {};
}

bool PlayerCastleManager::CanSeatArcher() const {
    return NextFreeSlot().slot != nullptr;
}

void PlayerCastleManager::GenerateCharacters() {
    Invoke("AddCharacters", kArcherDelaySeconds, [this] { AddCharacters(); });
}

void PlayerCastleManager::AddCharacters() {
    characterBehaviors.clear();
    for (const engine::Ref<CastlePart>& part : castleParts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            if (!slot->isFilled) {
                continue;
            }
            // A purchase made since the level loaded may have seated an archer already; it
            // keeps its place and its health, which that purchase and the steps after it set.
            const bool seated = static_cast<bool>(slot->characterBehavior);
            const int model = characterInfo->GetCurrentCharacterIndex();
            // The seated flag had to be read before this call, because the slot has an archer
            // afterwards in either case.
            slot->GenerateAtStart(model, *characterInfo->characters[model].characterObject);
            characterBehaviors.push_back(slot->characterBehavior);
            // With a Gear level of 3, an archer made just now gains 3 points, while one seated
            // earlier gains none here.
            if (!seated) {
                // Every Gear step since the last change of model is one more point at start.
                slot->characterBehavior->damageAble->healthInfo +=
                    characterInfo->currentUpgradeLevel;
            }
        }
    }
}

void PlayerCastleManager::DestroyCharacters() {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            // The slots stay marked as filled, so the next AddCharacters puts archers back in the
            // same places.
            if (slot->isFilled && slot->characterBehavior) {
                engine::Destroy(slot->characterBehavior->gameObject());
            }
        }
    }
}

void PlayerCastleManager::SetTrajectorySpawnPosition() {
    float sum = 0.0f;
    for (const engine::Ref<CastlePart>& part : castleParts) {
        sum += part->transform().position().x;
    }
    // The start point stands at the parts' mean x: parts at -12, -10 and -8 give -30 / 3 = -10.
    // The castle needs at least one part here, since 0 / 0 is not a position.
    const float x = sum / static_cast<float>(castleParts.size());
    playerTrajectorySpawnTransform->SetPosition({x, kTrajectoryHeight, 0.0f});
}

void PlayerCastleManager::SpawnArrows() {
    GameReferenceManager& registry = Registry();
    // The two castles trade roles here: the enemy's layers are restored and its living archers get
    // their collision back at the end, while this castle changes layer and its own archers'
    // collision is switched off.
    registry.enemyCastleManager->ResetLayerMask();
    registry.uiManager->ActivePowerUpView();
    registry.cameraShaker->isShakeCamera = false;
    registry.targetGroupArrow->SetOnlyTarget({transform(), 1.0f, 1.0f});
    registry.arrowVirtualCamera->gameObject().SetActive(true);
    ChangeLayerMask();
    // LaunchWeapons puts each archer's projectile in its entry.
    registry.targetGroupArrow->SetEmptyTargets(characterBehaviors.size());
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        archer->bowWeaponManager->SpawnBowArrow(ArrowType::PlayerArrow);
        archer->DeActiveArrowCollision();
    }
    registry.levelManager->isPlayerInput = true;
    registry.trajectoryManager->PreparePreviousDot();
    registry.enemyCastleManager->ActiveCharacterCollision();
}

void PlayerCastleManager::ChangeRotation(float rotationValue) {
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        archer->ChangeRotation(rotationValue);
    }
}

void PlayerCastleManager::BendBows(float draw) {
    BendArmyBows(characterBehaviors, draw);
}

void PlayerCastleManager::LaunchWeapons(float forceValue) {
    // Index i is the entry SpawnArrows reserved for this archer, so the list must keep its order
    // between the two calls.
    for (std::size_t i = 0; i < characterBehaviors.size(); ++i) {
        CharacterBehavior& archer = *characterBehaviors[i];
        archer.bowWeaponManager->LaunchArrow(forceValue, archer, ArrowType::PlayerArrow,
                                             static_cast<int>(i));
    }
}

void PlayerCastleManager::ActiveCharacterCollision() {
    for (const engine::Ref<CharacterBehavior>& archer : characterBehaviors) {
        if (!archer->damageAble->isDeath) {
            archer->ActiveArrowCollision();
        }
    }
}

void PlayerCastleManager::ChangeLayerMask() {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        part->dotCollider->gameObject().SetLayer(deActiveLayerMask);
        part->SetLayerMask(deActiveLayerMask);
    }
}

void PlayerCastleManager::ResetLayerMask() {
    const int dotLayer = engine::Layers::NameToLayer("DotCollider");
    for (const engine::Ref<CastlePart>& part : castleParts) {
        part->dotCollider->gameObject().SetLayer(dotLayer);
        part->SetLayerMask(0);
    }
}

void PlayerCastleManager::IncreaseArmy() {
    const FreeSlot free = NextFreeSlot();
    if (free.slot != nullptr) {
        const int model = characterInfo->GetCurrentCharacterIndex();
        free.slot->ActiveCharacter(model, *characterInfo->characters[model].characterObject);
        // An archer listed twice would be turned and launched twice in every volley.
        if (!Contains(characterBehaviors, free.slot->characterBehavior)) {
            characterBehaviors.push_back(free.slot->characterBehavior);
        }
        free.part->CheckIncreasePossible();
    }
    // Reported as soon as no archer could be seated, so the Army button never takes coins for
    // one: a part whose slots were filled without being marked full counts as full here too.
    if (!CanSeatArcher()) {
        ReportArmyFull();
    }
}

void PlayerCastleManager::ReportArmyFull() {
    isPlayerNoIncrement = true;
    if (PlayerNoIncrementAction.HasSubscribers()) {
        PlayerNoIncrementAction.Invoke();
    }
}

void PlayerCastleManager::UpgradeGearResponse() {
    characterInfo->currentUpgradeLevel += 1;
    // With characterEvoDifference 3, two purchases bring the level to 1 and 2, and the third sets
    // it to 0 and moves to the next model. On the last model the index stays, but the level still
    // wraps and ChangeEveryModel still runs.
    if (characterInfo->currentUpgradeLevel == characterInfo->characterEvoDifference) {
        characterInfo->currentUpgradeLevel = 0;
        characterInfo->IncreaseCurrentCharacterIndex();
        ChangeEveryModel();
    } else {
        HealEveryArcher();
    }
    // Stored last, so a wrapped level is saved as 0 and not as characterEvoDifference.
    characterInfo->SetCurrentUpgradeLevel();
}

void PlayerCastleManager::ChangeEveryModel() {
    // Emptied before the first slot changes, so no archer of the old model is left in the list and
    // nothing added during the change is lost.
    characterBehaviors.clear();
    for (const engine::Ref<CastlePart>& part : castleParts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            const int model = characterInfo->GetCurrentCharacterIndex();
            slot->UpgradePlayer(true, model, characterInfo->characters[model].characterObject);
        }
    }
}

void PlayerCastleManager::HealEveryArcher() {
    for (const engine::Ref<CastlePart>& part : castleParts) {
        for (const engine::Ref<CastleCharacterPosition>& slot : part->positions) {
            slot->UpgradePlayer(false, characterInfo->GetCurrentCharacterIndex(), nullptr);
        }
    }
}

void PlayerCastleManager::UpgradeCastleResponse(bool showParticle) {
    // Reached when a call comes after the last part is gone: the flag is set, but no event is
    // raised.
    if (availableCastleParts.empty()) {
        isCastleNotUpgrade = true;
        return;
    }
    CastlePart& part = *availableCastleParts.front();
    if (showParticle) {
        ShowCastleBuff(part);
    }
    part.gameObject().SetActive(true);
    part.transform().SetLocalScale(engine::Vector3(0.1f));
    engine::Tweens::LocalScale(engine::Tweens::Runner(), part.transform(), engine::Vector3(1.0f),
                               kBuildSeconds)
        .SetEase(engine::Ease::InElastic);
    // The part joins castleParts before the erase, because front names the next part afterwards.
    // The reference taken above stays valid, since it refers to the component and not to the list
    // entry.
    castleParts.push_back(availableCastleParts.front());
    availableCastleParts.erase(availableCastleParts.begin());
    // A new part normally brings empty slots; one that comes full brings no room.
    isPlayerNoIncrement = !CanSeatArcher();
    // Raised after isPlayerNoIncrement is worked out, so subscribers see the room the new part
    // brings.
    if (UpdatePlayerAmountStatus.HasSubscribers()) {
        UpdatePlayerAmountStatus.Invoke();
    }
    if (availableCastleParts.empty()) {
        isCastleNotUpgrade = true;
        if (CastleNoIncrementAction.HasSubscribers()) {
            CastleNoIncrementAction.Invoke();
        }
    }
}

void PlayerCastleManager::ShowCastleBuff(const CastlePart& part) {
    engine::GameObject& effect =
        UniversalPoolManager::Instance->GetObject(*Registry().castleBuff, false);
    // Placed before it is switched on, so a pooled effect does not show at the place of its last
    // use.
    effect.transform().SetPosition(part.transform().position());
    effect.SetActive(true);
}

}  // namespace game
