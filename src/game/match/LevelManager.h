#pragma once
// The level driver of a scene: builds the level layout, holds the army totals, the projectiles
// still in play and the flag that lets the player aim, and decides whether the match is over.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/weapons/NormalArrow.h"

namespace game {

class GameReferenceManager;
class LevelInformationSo;
class LevelTimeCalculator;

class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<NormalArrow>> thrownArrows;
    engine::Event<> ResetPlayerArrowAction;
    bool isPlayerInput = false;
    int totalPlayerAmount = 0;
    float playerAmountPercentage = 0.0f;
    int totalEnemyAmount = 0;
    float enemyAmountPercentage = 0.0f;
    engine::Ref<LevelTimeCalculator> levelTimeCalculator;
    LevelInformationSo* levelInformationSo = nullptr;  // the shared asset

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

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
