#pragma once
// Alternates the two sides: after each volley, once the camera is back on a castle, waits a
// pause, runs the game-over test and lets the next side ready its volley. The enemy's angle
// and force are drawn at random and fired one second after the aim.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameReferenceManager;
class InputSystemManager;

class InputTurnManager : public engine::Component {
public:
    float resetBowValue = 0.0f;  // seconds from a player shot to ResetPlayerArrowRotation
    float bowTurnWait = 0.0f;    // seconds from the camera's return to the next turn
    float minThrowForce = 0.0f;  // percent of the trajectory's maxForce
    float maxThrowForce = 0.0f;
    float minAngle = 0.0f;  // degrees
    float maxAngle = 0.0f;
    float angleValue = 0.0f;
    float forceValuePercentage = 0.0f;
    float forceValue = 0.0f;

    void Awake() override;
    void Start() override;

    // The camera is back on a castle: the next turn starts bowTurnWait later.
    void StartBowTurn();
    // The enemy castle has readied its volley.
    void StartEnemyTurn();
    // Follows every player shot.
    engine::Coroutine TurnWaitCo();
    void TunWait();

private:
    void StartBowTurnInvoke();
    void PlayerBowTurn();
    void EnemyBowTurn();
    void SetRandomThrowValues();
    void ShootEnemyArrows();
    void ResetPlayerArrowRotation();

    engine::Ref<InputSystemManager> _inputSystemManager;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
