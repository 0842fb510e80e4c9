/*
 * Two flags carry a volley through this code. ActivateCameraFollow clears _isCameraReset and arms
 * isCheckBoundary; later the position test in Update or a call of CheckIfCameraReset leads to
 * DisAbleFollowCamera, which frames the next side, starts its turn and removes the arrows.
 * Cameras, groups and castles are reached through the registry taken in Start, so the volley
 * methods need Start to have run.
 */
#include "game/presentation/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/aiming/InputSystemManager.h"
#include "game/castle/CastlePart.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/TutorialCameraManager.h"

namespace game {

void CameraManager::Awake() {
    _tutorialCameraManager = GetComponent<TutorialCameraManager>();
}

void CameraManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void CameraManager::Update() {
    if (isCheckBoundary && FollowViewReachedFarCastle()) {
        // Cleared before the call, or every further frame past the limit would start another turn.
        isCheckBoundary = false;
        DisAbleFollowCamera();
    }
}

// The player's castle stands at smaller x than the enemy's, and the side named by playTurn
// shoots next, so EnemyTurn means the player's volley is flying towards larger x.
bool CameraManager::FollowViewReachedFarCastle() const {
    const GameReferenceManager& registry = *_gameReferenceManager;
    const float viewX = registry.arrowVirtualCamera->transform().position().x;
    if (registry.inputSystemManager->playTurn == PlayTurn::EnemyTurn) {
        // With the enemy castle at x 30 and an offset of 8, the player's volley passes the test
        // from x 22 upwards; with the player's castle at x 0, the enemy's passes from x 8
        // downwards.
        return viewX >= registry.enemyCastleManager->transform().position().x - distanceOffset;
    }
    return viewX <= registry.playerCastleManager->transform().position().x + distanceOffset;
}

void CameraManager::OnGameStartResponse() {
    // The groups are filled before the start camera goes off, because the castle view would
    // otherwise frame an empty group.
    AssignPlayerCastleOnStart();
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.startCamera->gameObject().SetActive(false);
    registry.platformVirtualCameraPlatform->gameObject().SetActive(true);
    _tutorialCameraManager->StartTutorialCamera();
}

void CameraManager::AssignPlayerCastleOnStart() {
    GameReferenceManager& registry = *_gameReferenceManager;
    FillWithParts(*registry.targetGroupPlatform, registry.playerCastleManager->castleParts);
    FillWithParts(*registry.tutorialEnemyPlatform, registry.enemyCastleManager->castleParts);
}

void CameraManager::AssignTargetForFollowArrowCamera() {
    GameReferenceManager& registry = *_gameReferenceManager;
    engine::Transform& group = registry.targetGroupArrow->transform();
    registry.arrowVirtualCamera->SetFollow(group);
    registry.arrowVirtualCamera->SetLookAt(group);
}

void CameraManager::ActivateCameraFollow() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.arrowVirtualCamera->gameObject().SetActive(true);
    // This line does the handover: the castle view has priority 20 against the follow view's 10
    // and would stay live if left on.
    registry.platformVirtualCameraPlatform->gameObject().SetActive(false);
    _isCameraReset = false;
    isCheckBoundary = true;
}

// _isCameraReset starts out false, so before the first launch it is the active castle view that
// keeps a call from starting a turn.
void CameraManager::CheckIfCameraReset() {
    // The far-castle test may have ended this volley already.
    if (!_isCameraReset &&
        !_gameReferenceManager->platformVirtualCameraPlatform->gameObject().activeSelf()) {
        DisAbleFollowCamera();
    }
}

// Leaves the follow view on and the far-castle test as it is: the castle view outranks the
// follow view, and the next launch resets both.
void CameraManager::DisAbleFollowCamera() {
    GameReferenceManager& registry = *_gameReferenceManager;
    if (registry.inputSystemManager->playTurn == PlayTurn::EnemyTurn) {
        FillWithParts(*registry.targetGroupPlatform, registry.enemyCastleManager->castleParts);
    } else {
        FillWithParts(*registry.targetGroupPlatform, registry.playerCastleManager->castleParts);
    }
    registry.platformVirtualCameraPlatform->gameObject().SetActive(true);
    // Set before the arrows are removed, so a call of CheckIfCameraReset during the removal cannot
    // end the volley again.
    _isCameraReset = true;
    registry.inputTurnManager->StartBowTurn();
    registry.levelManager->RemoveAllArrows();
}

void CameraManager::FillWithParts(engine::CameraTargetGroup& group,
                                  const std::vector<engine::Ref<CastlePart>>& parts) {
    // Without this the previous castle's parts would stay in the list and the group would frame
    // both.
    partTargets_.clear();
    for (const engine::Ref<CastlePart>& part : parts) {
        partTargets_.push_back({part->transform(), 1.0f, 1.0f});
    }
    group.SetTargets(partTargets_);
}

}  // namespace game
