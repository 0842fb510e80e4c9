/*
 * Turns a mouse drag into a volley by the player's archers. Update starts, follows, cancels or
 * ends the drag, and OnDrag derives force and angle from it, refreshing dots, labels and bows
 * while the angle is in range. A release closes input at once; after a short delay SetAimingMethod
 * picks a plain or an aimed volley, depending on whether the trajectory manager holds castle
 * parts. Both paths end in FinishShot, which records the shot and starts the turn wait. The volley
 * relies on the force and angle the drag left behind, so they must not change between release and
 * launch.
 */
#include "game/aiming/InputSystemManager.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/aiming/AutoAimManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/UiManager.h"
#include "engine/render/DebugLines.h"

namespace game {
namespace {

// Compared with a squared length, so it stands for a pull of 0.00001 world units.
constexpr float kSamePointSquared = 1e-10f;
constexpr float kAimingMethodDelay = 0.1f;  // the dots collect castle parts meanwhile
constexpr int kPrimaryButton = 0;
constexpr int kSecondaryButton = 1;
constexpr engine::Color kDragLineColor{1.0f, 0.2f, 0.2f, 1.0f};

}  // namespace

void InputSystemManager::Awake() {
    _inputTurnManager = GetComponent<InputTurnManager>();
}

void InputSystemManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

void InputSystemManager::Update() {
    // A scene without a level driver (a test's partial scene) has no turns to read.
    const LevelManager* level =
        _gameReferenceManager ? _gameReferenceManager->levelManager.Get() : nullptr;
    // A release changes playTurn at once, but isPlayerInput falls only in FinishShot; in between,
    // playTurn is what keeps a new drag out.
    if (playTurn != PlayTurn::PlayerTurn || level == nullptr || !level->isPlayerInput ||
        !isMouseInput) {
        return;
    }
    // Once cancelled, the later release of the primary button does nothing, because both of its
    // outcomes need isDragging.
    if (isDragging && engine::Input::GetMouseButtonDown(kSecondaryButton)) {
        CancelAim();
        return;
    }
    if (engine::Input::GetMouseButtonDown(kPrimaryButton) && !engine::Input::IsPointerOverUI()) {
        isDragging = true;
        _startScreenPoint = engine::Input::mousePosition();
        _startPoint = ConvertToWorldPoint(_startScreenPoint);
    }
    if (engine::Input::GetMouseButtonUp(kPrimaryButton) && !engine::Input::IsPointerOverUI()) {
        if (!_gameReferenceManager->trajectoryManager->dotsParent->activeSelf()) {
            // Nothing was previewed: a tap, or a drag that never reached an accepted angle.
            isDragging = false;
            return;
        }
        // Judged by where the pointer ends, not by how far it travelled: a long drag brought back
        // to the press is a cancel too.
        if (isDragging && IsReleaseNearThePress()) {
            CancelAim();
            return;
        }
        if (isDragging) {
            // Cleared before the check below, so OnDrag does not run on the release frame and the
            // shot uses the previous frame's force.
            isDragging = false;
            OnDragEnd();
        }
    }
    if (isDragging) {
        OnDrag();
    }
}

engine::Vector2 InputSystemManager::ConvertToWorldPoint(engine::Vector3 screen) const {
    const engine::Camera& camera = *_gameReferenceManager->mainCamera;
    // Gives every converted point the same depth, so that two of them can be compared by x and y
    // alone.
    screen.z = camera.nearClipPlane;
    const engine::Vector3 world = camera.ScreenToWorldPoint(screen);
    return {world.x, world.y};
}

// On the near plane, where both ends were taken, so the line lies under the pointer.
void InputSystemManager::DrawDragSegment() const {
    const engine::Camera& camera = *_gameReferenceManager->mainCamera;
    engine::Vector3 start = _startScreenPoint;
    engine::Vector3 end = engine::Input::mousePosition();
    start.z = end.z = camera.nearClipPlane;
    engine::DebugLines::DrawLine(camera.ScreenToWorldPoint(start), camera.ScreenToWorldPoint(end),
                                 kDragLineColor);
}

void InputSystemManager::OnDrag() {
    // Both ends through this frame's camera: a camera still settling after a turn change
    // would otherwise add its own movement to the drag.
    _startPoint = ConvertToWorldPoint(_startScreenPoint);
    _endPoint = ConvertToWorldPoint(engine::Input::mousePosition());
    // Start minus end, so the shot goes opposite to the drag: a press at (3, 2) dragged to (1, 1)
    // pulls towards (2, 1).
    const engine::Vector2 pull = _startPoint - _endPoint;
    // A zero pull has no direction and would divide by zero below; the previous force and angle
    // stay in place.
    if (glm::dot(pull, pull) < kSamePointSquared) {
        return;
    }
    _distance = glm::length(pull);
    _direction = pull / _distance;
    // Not clamped here. With a push value of 100, a pull of (0.03, 0.04) has length 0.05 and gives
    // the force (3, 4), of magnitude 5.
    _force = _direction * (_distance * initialPushValue);
    const float angle = SignedAngleFromRight(_direction);
    currentShootAngle = angle;
    GameReferenceManager& registry = *_gameReferenceManager;
    if (isDebugDrawLine) {
        DrawDragSegment();
    }
    // Beyond either limit only the label and currentShootAngle take the limit; the dots, the bows
    // and _lastShootVariables.y keep the last accepted pull.
    if (angle > maximumAngle) {
        registry.uiManager->UpdateAngleText(maximumAngle);
        currentShootAngle = maximumAngle;
        return;
    }
    if (angle < minimumAngle) {
        registry.uiManager->UpdateAngleText(minimumAngle);
        currentShootAngle = minimumAngle;
        return;
    }
    _lastShootVariables.y = angle;
    registry.uiManager->UpdateAngleText(angle);
    registry.uiManager->ShowShootInformation();
    registry.trajectoryManager->UpdateDots(
        registry.playerCastleManager->playerTrajectorySpawnTransform->position(), _force);
    registry.playerCastleManager->ChangeRotation(currentShootAngle);
    // A fraction of the maximum force that can exceed 1: a force of 30 against a maximum of 20
    // passes 1.5.
    registry.playerCastleManager->BendBows(glm::length(_force) /
                                           registry.trajectoryManager->maxForce);
}

// Degrees from -180 to 180, positive counterclockwise from this object's right axis. For right (1,
// 0) and direction (0.6, 0.8), cross is 0.8 and dot 0.6, giving about 53.
float InputSystemManager::SignedAngleFromRight(engine::Vector2 direction) const {
    const engine::Vector3 right3 = transform().right();
    const engine::Vector2 right{right3.x, right3.y};
    const float cross = right.x * direction.y - right.y * direction.x;
    return glm::degrees(std::atan2(cross, glm::dot(right, direction)));
}

// Measured in screen units, so camera movement during the drag has no effect. The edge counts as
// near: with a radius of 20, an offset of (12, 16) gives 400 against 400 and cancels.
bool InputSystemManager::IsReleaseNearThePress() const {
    const engine::Vector3 release = engine::Input::mousePosition();
    const engine::Vector2 offset{release.x - _startScreenPoint.x, release.y - _startScreenPoint.y};
    return glm::dot(offset, offset) <= cancelRadius * cancelRadius;
}

// The turn stays open: the dots and the shot's labels go, the archers keep their last aim
// and ease their bows, and the power-up bar that the dots hid comes back.
void InputSystemManager::CancelAim() {
    isDragging = false;
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.trajectoryManager->HideTrajectory();
    registry.uiManager->HideShootInformation();
    registry.uiManager->ShowPowerUps();
    registry.playerCastleManager->BendBows(0.0f);
}

void InputSystemManager::OnDragEnd() {
    // Set before the delay, so Update returns early and no new drag can overwrite _force while the
    // shot is pending.
    playTurn = PlayTurn::EnemyTurn;
    _gameReferenceManager->trajectoryManager->ActiveDotCollision();
    Invoke("SetAimingMethod", kAimingMethodDelay, [this] { SetAimingMethod(); });
}

void InputSystemManager::SetAimingMethod() {
    TrajectoryManager& trajectory = *_gameReferenceManager->trajectoryManager;
    if (trajectory.castles.empty()) {
        NormalShoot();
    } else {
        AutoAimShoot();
    }
    // Both branches have already hidden the trajectory, so HideTrajectory must tolerate repeated
    // calls.
    trajectory.HideTrajectory();
}

float InputSystemManager::ClampedForce() const {
    const float maxForce = _gameReferenceManager->trajectoryManager->maxForce;
    const float magnitude = glm::length(_force);
    return magnitude >= maxForce ? maxForce : magnitude;
}

void InputSystemManager::NormalShoot() {
    GameReferenceManager& registry = *_gameReferenceManager;
    registry.cameraManager->ActivateCameraFollow();
    lastShootAngle = _lastShootVariables.y;
    registry.trajectoryManager->HideTrajectory();
    registry.uiManager->HideShootInformation();
    // Taken once, so the force launched and the force recorded are the same.
    const float force = ClampedForce();
    registry.playerCastleManager->LaunchWeapons(force);
    FinishShot(force);
}

void InputSystemManager::AutoAimShoot() {
    GameReferenceManager& registry = *_gameReferenceManager;
    // Auto-aim fires the volley itself, and takes the touched parts as they are.
    registry.autoAimManager->SetUpCastleTargets();
    registry.cameraManager->ActivateCameraFollow();
    lastShootAngle = _lastShootVariables.y;
    registry.trajectoryManager->HideTrajectory();
    registry.uiManager->HideShootInformation();
    // Here the clamped force serves the record only; the volley has already been thrown with its
    // own velocities.
    FinishShot(ClampedForce());
}

void InputSystemManager::FinishShot(float launchedForce) {
    GameReferenceManager& registry = *_gameReferenceManager;
    // The casts drop the fraction, so 17.9 is stored as 17. The force input and the percentage
    // come from the unclamped drag force.
    lastShootInfo.shootForce = static_cast<int>(launchedForce);
    lastShootInfo.forceInput = _force;
    lastShootInfo.shootAngle = static_cast<int>(_lastShootVariables.y);
    lastShootInfo.shootForcePercentage =
        registry.trajectoryManager->GetPercentageFromForceValue(_force);
    lastShootInfo.isFirstShoot = false;
    _inputTurnManager->StartCoroutine(_inputTurnManager->TurnWaitCo());
    registry.levelManager->isPlayerInput = false;
    // Parts left in the list would send the next shot down the auto-aim path even if its dots
    // touched nothing.
    registry.trajectoryManager->castles.clear();
    if (PlayerShootAction.HasSubscribers()) {
        PlayerShootAction.Invoke();
    }
}

}  // namespace game
