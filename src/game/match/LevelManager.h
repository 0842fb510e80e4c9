#pragma once
// The level driver of a scene: builds the level layout, holds the army totals, the projectiles
// still in play and the flag that lets the player aim, and decides whether the match is over.
// Besides an empty army, a standoff ends it: when `standoffVolleys` volleys in a row have taken
// no health from the enemy's archers (the last ones out of the player's reach, or behind walls
// no arc clears), the enemy holds its castle and wins, as it does when both armies fall at
// once. The enemy's own hits do not count: if it is winning, it wins either way.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/match/PlayTurn.h"
#include "game/weapons/NormalArrow.h"

namespace game {

class CharacterBehavior;
class GameReferenceManager;
class LevelInformationSo;
class LevelTimeCalculator;

class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<NormalArrow>> thrownArrows;
    engine::Event<> ResetPlayerArrowAction;
    // What the level's statistics count: each projectile as it is launched, each living
    // archer (the hurt receiver's object) a projectile takes health from, each archer's death.
    engine::Event<NormalArrow&> ArrowThrownAction;
    engine::Event<NormalArrow&, engine::GameObject&> ArcherHurtAction;
    engine::Event<CharacterBehavior&> ArcherDeathAction;
    // What the level's sound hears besides: a projectile stopping in what it met, a power-up
    // exploding, a balloon bursting, a chest opening, and each turn that starts.
    engine::Event<NormalArrow&, engine::GameObject&> ArrowStuckAction;
    engine::Event<NormalArrow&> ExplosionAction;
    engine::Event<engine::GameObject&> BalloonBurstAction;
    engine::Event<engine::GameObject&> ChestOpenedAction;
    engine::Event<PlayTurn> TurnStartAction;
    bool isPlayerInput = false;
    int totalPlayerAmount = 0;
    float playerAmountPercentage = 0.0f;
    int totalEnemyAmount = 0;
    float enemyAmountPercentage = 0.0f;
    engine::Ref<LevelTimeCalculator> levelTimeCalculator;
    LevelInformationSo* levelInformationSo = nullptr;  // the shared asset
    int standoffVolleys = 0;                           // 0: no standoff ends a level
    int quietVolleys = 0;  // volleys in a row, up to the last turn start, that hurt no enemy

    // The scene's level driver; null in a scene made for one part alone.
    static LevelManager* OfScene();

    void Awake() override;
    void Start() override;

    void GenerateLevel();
    // The Play button: takes both army totals.
    void OnGameStartResponse();
    float GetPlayerPercentage(int currentAmount) const;
    float GetEnemyPercentage(int currentAmount) const;
    void SpawnPlayerArrows();
    void SpawnEnemyArrows();
    void ResetPlayerRotation();
    void AddToThrownArrows(NormalArrow& arrow);
    void RemoveFromThrownArrows(NormalArrow& arrow);
    void RemoveAllArrows();
    // Run at the start of every turn; ends the level when an army is empty.
    bool IsGameOver();

private:
    void UpdateAmountData();
    // Counts the volley that has just ended; true once the quiet ones reach the limit.
    bool IsStandoff();
    long long EnemyArmyHealth() const;

    engine::Ref<GameReferenceManager> _gameReferenceManager;
    long long _lastEnemyHealth = -1;  // the enemy army's health at the last turn start, or Play
};

}  // namespace game
