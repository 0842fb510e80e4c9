#include "game/match/InputTurnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/CameraManager.h"

namespace game {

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

void InputTurnManager::ShootEnemyArrows() {
    _inputSystemManager->playTurn = PlayTurn::PlayerTurn;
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
