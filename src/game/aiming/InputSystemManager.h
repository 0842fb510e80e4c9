#pragma once
// Turns the player's drag into an angle and a force, previews the shot while the pointer is held
// and fires the player's volley on release: along the dragged aim, or through auto-aim when the
// preview touched a castle part in the short moment after the release. A release within
// cancelRadius pixels of the press, or a press of the right button while dragging, drops the aim
// instead: nothing fires and the player may aim again.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/aiming/LastShootInfo.h"
#include "game/match/PlayTurn.h"

namespace game {

class GameReferenceManager;
class InputTurnManager;

class InputSystemManager : public engine::Component {
public:
    float initialPushValue = 0.0f;  // force per world unit of drag
    float cancelRadius = 0.0f;      // screen pixels around the press where a release cancels
    bool isDragging = false;
    bool isDebugDrawLine = false;  // draws each drag segment as a debug line; no effect on play
    bool isMouseInput = false;     // the pointer is read only while set
    float currentShootAngle = 0.0f;
    float maximumAngle = 0.0f;
    float minimumAngle = 0.0f;
    float lastShootAngle = 0.0f;
    float lastShootForce = 0.0f;  // length of the last previewed force
    // EnemyTurn from the player's counted release, PlayerTurn from the enemy's launch.
    PlayTurn playTurn = PlayTurn::PlayerTurn;
    LastShootInfo lastShootInfo;
    engine::Event<> PlayerShootAction;  // raised once for each release that fired a volley

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Vector2 ConvertToWorldPoint(engine::Vector3 screenPoint) const;
    void OnDrag();
    void DrawDragSegment() const;
    void OnDragEnd();
    bool IsReleaseNearThePress() const;
    void CancelAim();
    void SetAimingMethod();
    void NormalShoot();
    void AutoAimShoot();
    // The record of the shot and the hand-over to the turns, shared by both shots.
    void FinishShot(float launchedForce);
    float ClampedForce() const;
    float SignedAngleFromRight(engine::Vector2 direction) const;

    engine::Vector3 _startScreenPoint{0.0f};  // where the press was, in pixels
    engine::Vector2 _startPoint{0.0f};
    engine::Vector2 _endPoint{0.0f};
    engine::Vector2 _direction{0.0f};
    engine::Vector2 _force{0.0f};
    float _distance = 0.0f;
    engine::Vector2 _lastShootVariables{0.0f};  // y: the last angle inside the limits
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    engine::Ref<InputTurnManager> _inputTurnManager;
};

}  // namespace game
