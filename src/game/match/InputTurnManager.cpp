#include "game/match/InputTurnManager.h"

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
    Invoke("StartBowTurnInvoke", bowTurnWait, [this] { StartBowTurnInvoke(); });
}

void InputTurnManager::StartBowTurnInvoke() {
    LevelManager& level = *_gameReferenceManager->levelManager;
    if (level.IsGameOver()) {
        return;
    }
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
    if (aimedForceSpread > 0.0f) {
        DrawAimedShot();
    }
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

void InputTurnManager::DrawAimedShot() {
    const int targets =
        static_cast<int>(_gameReferenceManager->playerCastleManager->characterBehaviors.size());
    _aimedTarget = targets > 1 ? engine::Random::Range(0, targets) : 0;
    const LevelInformationSo* levels = _gameReferenceManager->levelManager->levelInformationSo;
    const float spread =
        EnemyAim::SpreadAt(aimedForceSpread, lateAimedForceSpread, aimedForceSpreadLevels,
                           levels ? levels->levelCount : 0);
    _aimedForceError = 1.0f + engine::Random::Range(-spread, spread);
}

float InputTurnManager::AimedForce() const {
    const auto& shooters = _gameReferenceManager->enemyCastleManager->characterBehaviors;
    const auto& targets = _gameReferenceManager->playerCastleManager->characterBehaviors;
    if (shooters.empty() || targets.empty()) {
        return forceValue;
    }
    // The list may have lost archers since the draw; the index then wraps to one still there.
    const CharacterBehavior& target =
        *targets[static_cast<std::size_t>(_aimedTarget) % targets.size()];
    const CharacterBehavior& shooter = *shooters.front();
    const std::optional<float> speed = EnemyAim::SpeedToReach(
        shooter.bowWeaponManager->arrowMeshRenderer->transform().position(),
        BowWeaponManager::LaunchDirection(shooter, ArrowType::EnemyArrow),
        target.transform().position() + engine::Vector3(0.0f, kTargetHeight, 0.0f),
        glm::length(engine::Physics::gravity()));
    return speed ? *speed * _aimedForceError : forceValue;
}

void InputTurnManager::ShootEnemyArrows() {
    _inputSystemManager->playTurn = PlayTurn::PlayerTurn;
    if (aimedForceSpread > 0.0f) {
        // The archers have turned to the drawn angle by now, so the shot's line is known.
        forceValue = AimedForce();
    }
    _gameReferenceManager->enemyCastleManager->LaunchWeapons(forceValue);
    _gameReferenceManager->cameraManager->ActivateCameraFollow();
}

engine::Coroutine InputTurnManager::TurnWaitCo() {
    co_await engine::WaitForSeconds(resetBowValue);
    ResetPlayerArrowRotation();
}

void InputTurnManager::TunWait() {
    StartCoroutine(TurnWaitCo());
}

void InputTurnManager::ResetPlayerArrowRotation() {
    _gameReferenceManager->levelManager->ResetPlayerRotation();
}

}  // namespace game
