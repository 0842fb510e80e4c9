#include "game/aiming/AutoAimManager.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/aiming/AutoThrowManager.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NormalArrow.h"

namespace game {
namespace {

bool IsAlive(const engine::Ref<CharacterBehavior>& archer) {
    return !archer->damageAble->isDeath;
}

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void AutoAimManager::Awake() {
    enemyCharacters.clear();
    targetTransforms.clear();
    _autoThrowManager = GetComponent<AutoThrowManager>();
}

void AutoAimManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    // The player's archers are made a moment after the level loads.
    Invoke("SetUpPlayerCharacters", kPlayerCharactersDelaySeconds,
           [this] { SetUpPlayerCharacters(); });
}

AutoAimManager::Archers& AutoAimManager::playerCharacters() {
    return _playerCharactersOwner ? _playerCharactersOwner->characterBehaviors
                                  : ownPlayerCharacters_;
}

AutoAimManager::CastleParts& AutoAimManager::castleParts() {
    return _castlePartsOwner ? _castlePartsOwner->castles : ownCastleParts_;
}

void AutoAimManager::SetUpPlayerCharacters() {
    _playerCharactersOwner = _gameReferenceManager->playerCastleManager;
}

// The touched parts' archers first; only when they are fewer than the shooters, the rest of the
// enemy castle's, part by part, each archer once. A part listed twice lists its archers twice.
void AutoAimManager::SetUpCastleTargets() {
    _castlePartsOwner = _gameReferenceManager->trajectoryManager;
    AddLivingTargets(false);
    if (enemyCharacters.size() < playerCharacters().size()) {
        AddEnemyCastleParts();
        AddLivingTargets(true);
    }
    AutoThrow();
    _castlePartsOwner.Reset();
}

void AutoAimManager::AddLivingTargets(bool skipChosen) {
    for (const engine::Ref<CastlePart>& part : castleParts()) {
        for (const engine::Ref<CharacterBehavior>& archer : part->characterBehaviors) {
            if (IsAlive(archer) && !(skipChosen && Contains(enemyCharacters, archer))) {
                enemyCharacters.push_back(archer);
            }
        }
    }
}

void AutoAimManager::AddEnemyCastleParts() {
    CastleParts& touched = castleParts();
    for (const engine::Ref<CastlePart>& part :
         _gameReferenceManager->enemyCastleManager->castleParts) {
        if (!Contains(touched, part)) {
            touched.push_back(part);
        }
    }
}

void AutoAimManager::AutoThrow() {
    shooters_.clear();
    const Archers& archers = playerCharacters();
    std::copy_if(archers.begin(), archers.end(), std::back_inserter(shooters_), IsAlive);
    const int shooterCount = static_cast<int>(shooters_.size());
    const int targetCount = static_cast<int>(enemyCharacters.size());
    emptyGroup_.assign(shooters_.size(), engine::CameraTarget{});
    _gameReferenceManager->targetGroupArrow->SetTargets(emptyGroup_);
    const int thrown = std::min(shooterCount, targetCount);
    for (int i = 0; i < thrown; ++i) {
        ThrowAt(i, *shooters_[static_cast<std::size_t>(i)],
                *enemyCharacters[static_cast<std::size_t>(i)]);
    }
    if (thrown < shooterCount) {
        const float force = ForceWithoutTarget();
        for (int i = thrown; i < shooterCount; ++i) {
            ForceLaunch(i, *shooters_[static_cast<std::size_t>(i)], force);
        }
    }
    shooters_.clear();
    ClearTargets();
}

void AutoAimManager::ThrowAt(int index, CharacterBehavior& shooter, CharacterBehavior& target) {
    BowWeaponManager& bow = *shooter.bowWeaponManager;
    engine::GameObject& projectile =
        UniversalPoolManager::Instance->GetObject(*_gameReferenceManager->arrowPoolAble, false);
    _gameReferenceManager->targetGroupArrow->SetTarget(static_cast<std::size_t>(index),
                                                       {projectile.transform(), 1.0f, 1.0f});
    projectile.transform().SetPosition(bow.arrowMeshRenderer->transform().position());
    // The player side's orientation: forward towards the enemy, raised by the archer's aim.
    const float aim = engine::math::EulerAngles(shooter.dummyParent->rotation()).z;
    projectile.transform().SetRotation(engine::math::Euler(aim, 90.0f, -90.0f));
    NormalArrow& arrow = *projectile.GetComponent<NormalArrow>();
    arrow.PrepareArrow(ArrowType::PlayerArrow);
    if (bow.isPowerUp) {
        arrow.SetPowerUpArrow(bow.currentPowerUpType);
    }
    projectile.SetActive(true);
    if (!_autoThrowManager->SetUpAutoAim(arrow, target.transform(), trajectoryDot)) {
        // No arc reaches this target: the projectile goes back to the pool and the archer
        // shoots as one without a target does, power-up and camera entry included.
        projectile.SetActive(false);
        ForceLaunch(index, shooter, ForceWithoutTarget());
        return;
    }
    shooter.ChangeDummyTargetRotation(static_cast<float>(index));
    bow.arrow->SetActive(false);
    arrow.LaunchArrow();
    // A loaded power-up is spent by this one throw.
    bow.ResetBowArrowMesh();
}

void AutoAimManager::ForceLaunch(int index, CharacterBehavior& shooter, float force) {
    shooter.bowWeaponManager->LaunchArrow(force, shooter, ArrowType::PlayerArrow, index);
}

// The current shot's force, clamped as the normal volley clamps it. The shot record still
// holds the previous volley's force at this point (nothing at a level's first volley, which
// would drop these arrows at the archers' feet), so the preview's last force is read instead.
float AutoAimManager::ForceWithoutTarget() const {
    return std::min(_gameReferenceManager->inputSystemManager->lastShootForce,
                    _gameReferenceManager->trajectoryManager->maxForce);
}

void AutoAimManager::ClearTargets() {
    castleParts().clear();
    enemyCharacters.clear();
}

}  // namespace game
