/*
 * Starts a level, ends it as won or lost and reloads the scene, reaching the other managers
 * through the scene's registry. GameStart raises its event, reports the level and has the player's
 * arrows spawned. PlayerWin and EnemyWin set the state before they call the others, and GameOver
 * sets it back to PreGame, since this component outlives the reload.
 */
#include "game/match/GameManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/presentation/BackgroundColorSo.h"
#include "game/presentation/EnvironmentManager.h"
#include "game/presentation/UiManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/CustomDebug.h"

namespace game {

using Custom_Debug_Log::Scripts::CustomDebug;

engine::Ref<GameManager> GameManager::Instance;

namespace {

// Looked up on each call, because every scene has a new registry while this component stays. It
// must exist by then: the reference is not checked.
GameReferenceManager& Registry() {
    return *GameReferenceManager::Instance;
}

std::string LevelName(const LevelInformationSo& levels) {
    return std::to_string(levels.currentLevel) + "_Level";
}

}  // namespace

void GameManager::Awake() {
    engine::Application::SetTargetFrameRate(60);
    // A later copy leaves before it can take Instance, so the first one keeps its state and
    // subscribers.
    if (Instance) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameManager::GameStart() {
    CustomDebug::Log("Game Started");
    if (GameStartAction.HasSubscribers()) {
        GameStartAction.Invoke();
    }
    AnalyticsLevelStart();
    Registry().levelManager->SpawnPlayerArrows();
}

void GameManager::AnalyticsLevelStart() {
    AnalyticsService::LevelStart(LevelName(*levelInformationSo), levelInformationSo->currentLevel,
                                 levelInformationSo->isChooseRandomLevel);
}

void GameManager::AnalyticsLevelEnd() {
    AnalyticsService::LevelFinish(isPlayerWin, LevelName(*levelInformationSo),
                                  levelInformationSo->currentLevel,
                                  Registry().levelManager->levelTimeCalculator->timeCount,
                                  levelInformationSo->isChooseRandomLevel);
}

void GameManager::PlayerWin() {
    CustomDebug::Log("Player Win");
    gameState = GameState::GameOver;
    // Set before AnalyticsLevelEnd, which reports it.
    isPlayerWin = true;
    GameReferenceManager& registry = Registry();
    registry.uiManager->OnGameWinResponse();
    registry.coinManager->GameOverResponse();
    registry.environmentManager->backgroundColorSo->IncreaseBackgroundCount();
    // The clock gets its call before AnalyticsLevelEnd reads timeCount.
    registry.levelManager->levelTimeCalculator->GameOverResponse();
    AnalyticsLevelEnd();
    if (PlayerWinAction.HasSubscribers()) {
        PlayerWinAction.Invoke();
    }
}

void GameManager::EnemyWin() {
    CustomDebug::Log("Game Over");
    gameState = GameState::GameOver;
    isPlayerWin = false;
    // Coins come before the UI here, the other way round from PlayerWin, and the background count
    // is left alone.
    GameReferenceManager& registry = Registry();
    registry.coinManager->GameOverResponse();
    registry.uiManager->OnGameLostResponse();
    registry.levelManager->levelTimeCalculator->GameOverResponse();
    AnalyticsLevelEnd();
    if (EnemyWinAction.HasSubscribers()) {
        EnemyWinAction.Invoke();
    }
}

void GameManager::GameOver() {
    // The player's castle survives the reload, so its archers would too if they were not destroyed
    // here.
    Registry().playerCastleManager->DestroyCharacters();
    isPlayerWin = false;
    gameState = GameState::PreGame;
    ReloadScene();
}

void GameManager::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

}  // namespace game
