#pragma once
// The one long-lived component of the game: owns the game state, raises the game-start event,
// runs the two end-of-level sequences and reloads the scene for the next level. Created with
// the first scene; every reload brings a copy that destroys itself at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/match/GameState.h"

namespace game {

class LevelInformationSo;

class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> Instance;

    GameState gameState = GameState::PreGame;
    bool isPlayerWin = false;
    LevelInformationSo* levelInformationSo = nullptr;  // the shared asset
    engine::Event<> GameStartAction;
    // Raised last in PlayerWin and EnemyWin, when the level's coins and clock are final.
    engine::Event<> PlayerWinAction;
    engine::Event<> EnemyWinAction;

    void Awake() override;

    // The end of the opening camera pan.
    void GameStart();
    void PlayerWin();
    void EnemyWin();
    // Continue or Restart: destroys the player's archers and reloads the scene at once.
    void GameOver();
    void AnalyticsLevelStart();
    void AnalyticsLevelEnd();

private:
    void ReloadScene();
};

}  // namespace game
