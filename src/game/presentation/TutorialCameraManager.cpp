/*
 * Swaps between two virtual cameras on a timer and then starts the match; Start must have cached
 * the registry before the coroutine's first wait ends.
 */
#include "game/presentation/TutorialCameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"

namespace game {

void TutorialCameraManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void TutorialCameraManager::StartTutorialCamera() {
    StartCoroutine(TutorialCameraCo());
}

engine::Coroutine TutorialCameraManager::TutorialCameraCo() {
    // With tutorialTimeWait at 4, the enemy camera comes on after 2 seconds and GameStart runs
    // after about 6.
    co_await engine::WaitForSeconds(tutorialTimeWait * 0.5f);
    _gameReferenceManager->platformVirtualCameraPlatform->gameObject().SetActive(false);
    _gameReferenceManager->tutorialEnemyCamera->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(tutorialTimeWait);
    _gameReferenceManager->tutorialEnemyCamera->gameObject().SetActive(false);
    _gameReferenceManager->platformVirtualCameraPlatform->gameObject().SetActive(true);
    GameManager::Instance->GameStart();
}

}  // namespace game
