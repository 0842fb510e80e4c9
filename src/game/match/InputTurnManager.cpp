/*
 * Runs the turns of the two castles. StartBowTurn waits, then StartBowTurnInvoke announces the
 * turn and has arrows spawned for the side that playTurn names. StartEnemyTurn draws an angle and
 * a force, poses the enemy's archers and, a second later, has ShootEnemyArrows launch them. With
 * aimedForceSpread above 0, targets and errors are drawn at the start too, but the forces are
 * worked out only at launch.
 */
#include "game/match/InputTurnManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/EnemyAim.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelManager.h"
#include "game/presentation/CameraManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"

namespace game {
namespace {

// Where an arrow is aimed on an archer standing at its position: about its chest.
constexpr float kTargetHeight = 0.9f;

}  // namespace

void InputTurnManager::Awake() {
    _inputSystemManager = GetComponent<InputSystemManager>();
}

void InputTurnManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void InputTurnManager::StartBowTurn() {
    // However often the camera asks, one turn start is pending, a full wait after the latest.
    CancelInvoke("StartBowTurnInvoke");
    // The name must match the one cancelled above, or waits would add up and start several turns.
    Invoke("StartBowTurnInvoke", bowTurnWait, [this] { StartBowTurnInvoke(); });
}

void InputTurnManager::StartBowTurnInvoke() {
    LevelManager& level = *_gameReferenceManager->levelManager;
    // The level may have ended during the wait; then no turn is announced and no arrows are
    // spawned.
    if (level.IsGameOver()) {
        return;
    }
    // Subscribers hear whose turn it is before its arrows are spawned.
    if (level.TurnStartAction.HasSubscribers()) {
        level.TurnStartAction.Invoke(_inputSystemManager->playTurn);
    }
    if (_inputSystemManager->playTurn != PlayTurn::PlayerTurn) {
        EnemyBowTurn();
    } else {
        PlayerBowTurn();
    }
}

void InputTurnManager::PlayerBowTurn() {
    _gameReferenceManager->levelManager->SpawnPlayerArrows();
}

void InputTurnManager::EnemyBowTurn() {
    _gameReferenceManager->levelManager->SpawnEnemyArrows();
}

void InputTurnManager::StartEnemyTurn() {
    SetRandomThrowValues();
    // A spread of 0 switches aiming off, and the whole volley flies with the drawn force.
    if (aimedForceSpread > 0.0f) {
        DrawAimedShots();
    }
    // Needs the percentage drawn above. The bows bend by the share of the greatest force, so 30 of
    // 40 gives 0.75; an aimed volley shows this bend too, though its forces are replaced at
    // launch.
    forceValue =
        _gameReferenceManager->trajectoryManager->GetForceValueFromPercentage(forceValuePercentage);
    _gameReferenceManager->enemyCastleManager->ChangeRotation(angleValue);
    _gameReferenceManager->enemyCastleManager->BendBows(
        forceValue / _gameReferenceManager->trajectoryManager->maxForce);
    Invoke("ShootEnemyArrows", 1.0f, [this] { ShootEnemyArrows(); });
}

void InputTurnManager::SetRandomThrowValues() {
    angleValue = engine::Random::Range(minAngle, maxAngle);
    forceValuePercentage = engine::Random::Range(minThrowForce, maxThrowForce);
}

void InputTurnManager::DrawAimedShots() {
    const int targets =
        static_cast<int>(_gameReferenceManager->playerCastleManager->characterBehaviors.size());
    const int shooters =
        static_cast<int>(_gameReferenceManager->enemyCastleManager->characterBehaviors.size());
    const LevelInformationSo* levels = _gameReferenceManager->levelManager->levelInformationSo;
    // Without level information the first level's values apply.
    const int advanced = levels ? levels->levelCount : 0;
    // Narrows by level, then by volley. From 0.2 to 0.1 over 10 levels, level 5 gives 0.15; with
    // 0.5 per volley the third volley has 0.15 * 0.25 = 0.0375. The count rises after use, so the
    // first volley has the full spread.
    const float spread = EnemyAim::SpreadAt(aimedForceSpread, lateAimedForceSpread,
                                            aimedForceSpreadLevels, advanced) *
                         std::pow(aimedForceSpreadPerVolley, static_cast<float>(_enemyVolleys));
    ++_enemyVolleys;
    // At least one archer aims and no more than there are. The inner max keeps the upper bound
    // from falling below 1, which std::clamp does not allow.
    const int aiming = std::clamp(
        EnemyAim::AimedArchersAt(aimedArchers, lateAimedArchers, aimedArchersLevels, advanced), 1,
        std::max(shooters, 1));
    _aimedShots.clear();
    for (int i = 0; i < aiming; ++i) {
        AimedShot shot;
        shot.target = targets > 1 ? engine::Random::Range(0, targets) : 0;
        // A factor on the force: a spread of 0.1 gives 0.9 to 1.1.
        shot.forceError = 1.0f + engine::Random::Range(-spread, spread);
        _aimedShots.push_back(shot);
    }
}

// Returns the fallback when the archer is gone or has no drawn shot, when no target is left, or
// when no speed reaches the target.
float InputTurnManager::AimedForce(std::size_t shooter, float fallback) const {
    const auto& shooters = _gameReferenceManager->enemyCastleManager->characterBehaviors;
    const auto& targets = _gameReferenceManager->playerCastleManager->characterBehaviors;
    if (shooter >= shooters.size() || shooter >= _aimedShots.size() || targets.empty()) {
        return fallback;
    }
    const AimedShot& shot = _aimedShots[shooter];
    // The list may have lost archers since the draw; the index then wraps to one still there.
    const CharacterBehavior& target =
        *targets[static_cast<std::size_t>(shot.target) % targets.size()];
    const CharacterBehavior& archer = *shooters[shooter];
    const std::optional<float> speed = EnemyAim::SpeedToReach(
        archer.bowWeaponManager->arrowMeshRenderer->transform().position(),
        BowWeaponManager::LaunchDirection(archer, ArrowType::EnemyArrow),
        target.transform().position() + engine::Vector3(0.0f, kTargetHeight, 0.0f),
        glm::length(engine::Physics::gravity()));
    // The error scales the exact speed, so 20 with a factor of 1.05 becomes 21; the fallback is
    // returned without it.
    return speed ? *speed * shot.forceError : fallback;
}

void InputTurnManager::LaunchAimedVolley() {
    // The archers have turned to the drawn angle by now, so each shot's line is known.
    forceValue = AimedForce(0, forceValue);
    const std::size_t archers =
        _gameReferenceManager->enemyCastleManager->characterBehaviors.size();
    // Everyone starts with archer 0's force, which also serves as the fallback for the others.
    // Five archers with two aimed shots get f0, f1, f0, f0, f0.
    _volleyForces.assign(archers, forceValue);
    for (std::size_t i = 1; i < archers && i < _aimedShots.size(); ++i) {
        _volleyForces[i] = AimedForce(i, forceValue);
    }
    _gameReferenceManager->enemyCastleManager->LaunchWeapons(_volleyForces);
}

void InputTurnManager::ShootEnemyArrows() {
    // Handed over before the launch, so whatever the launch sets off already finds the player's
    // turn, and the next StartBowTurnInvoke spawns the player's arrows.
    _inputSystemManager->playTurn = PlayTurn::PlayerTurn;
    if (aimedForceSpread > 0.0f) {
        LaunchAimedVolley();
    } else {
        _gameReferenceManager->enemyCastleManager->LaunchWeapons(forceValue);
    }
    _gameReferenceManager->cameraManager->ActivateCameraFollow();
}

engine::Coroutine InputTurnManager::TurnWaitCo() {
    co_await engine::WaitForSeconds(resetBowValue);
    ResetPlayerArrowRotation();
}

// Returns at once; the player's archers are turned back resetBowValue seconds later.
void InputTurnManager::TunWait() {
    StartCoroutine(TurnWaitCo());
}

void InputTurnManager::ResetPlayerArrowRotation() {
    _gameReferenceManager->levelManager->ResetPlayerRotation();
}

}  // namespace game
