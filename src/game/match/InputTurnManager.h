#pragma once
// Alternates the two sides: after each volley, once the camera is back on a castle, waits a
// pause, runs the game-over test and lets the next side ready its volley. The enemy's angle
// and force are drawn at random and fired one second after the aim. With `aimedForceSpread`
// set, the enemy's force is instead the one that carries its first archer's arrow, at the drawn
// angle, to a player's archer drawn at random, off by up to that share either way: a castle
// grown beyond the drawn range stays within the enemy's reach. The share narrows to
// `lateAimedForceSpread` over the first `aimedForceSpreadLevels` levels, so the enemy learns
// to aim as the player's castle grows. The first `aimedArchers` archers of its castle (rising
// to `lateAimedArchers` over `aimedArchersLevels` levels) each aim so at a target of their
// own; the others shoot with the first archer's force, as the whole volley did before. Within a
// level the enemy ranges in: each volley's spread is `aimedForceSpreadPerVolley` times the one
// before, so a long level grows dangerous while a quick one meets the opening spread.

#include <cstddef>
#include <vector>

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
    float aimedForceSpreadPerVolley = 1.0f;  // factor for each enemy volley of the level
    int aimedArchers = 1;
    int lateAimedArchers = 1;
    int aimedArchersLevels = 0;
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
    void DrawAimedShots();
    // The force that carries archer `shooter`'s arrow to its drawn target with its drawn
    // error; `fallback` when none does.
    float AimedForce(std::size_t shooter, float fallback) const;
    void LaunchAimedVolley();

    engine::Ref<InputSystemManager> _inputSystemManager;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    struct AimedShot {
        int target = 0;           // index among the player's living archers
        float forceError = 1.0f;  // factor on the exact force
    };
    std::vector<AimedShot> _aimedShots;  // one for each aiming archer, first archers first
    std::vector<float> _volleyForces;    // each archer's force, kept between volleys
    int _enemyVolleys = 0;               // aimed this level so far
};

}  // namespace game
