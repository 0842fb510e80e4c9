#pragma once
// Alternates the two sides: after each volley, once the camera is back on a castle, waits a
// pause, runs the game-over test and lets the next side ready its volley. The enemy's angle
// and force are drawn at random and fired one second after the aim. With `aimedForceSpread`
// set, the enemy's force is instead the one that carries its first archer's arrow, at the drawn
// angle, to a player's archer drawn at random, off by up to that share either way: a castle
// grown beyond the drawn range stays within the enemy's reach. The share narrows to
// `lateAimedForceSpread` over the first `aimedForceSpreadLevels` levels, so the enemy learns
// to aim as the player's castle grows.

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
    float aimedForceSpread = 0.0f;  // share of the force; 0: drawn from the range instead
    float lateAimedForceSpread = 0.0f;
    int aimedForceSpreadLevels = 0;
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
    void DrawAimedShot();
    // The force that reaches the drawn target with the drawn error; the range's when none does.
    float AimedForce() const;

    engine::Ref<InputSystemManager> _inputSystemManager;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    int _aimedTarget = 0;           // index among the player's living archers
    float _aimedForceError = 1.0f;  // factor on the exact force
};

}  // namespace game
