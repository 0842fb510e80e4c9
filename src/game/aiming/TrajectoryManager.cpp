/*
 * Lays a row of dots along the flight of the dragged force and turns castle contact into a tint
 * and a list of parts. Start must run first: it fetches the shared references, builds both rows
 * and sets the percentage factor. UpdateDots then shows and moves the row; dots answer through
 * MarkCastleTouch and AddToCastleList, FixedUpdate publishes the marks and Update recolours the
 * row.
 */
#include "game/aiming/TrajectoryManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryDot.h"
#include "game/castle/CastlePart.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"
#include "game/weapons/PowerUpManager.h"

namespace game {

void TrajectoryManager::FixedUpdate() {
    // Marks gathered since the previous call are published, then cleared, so a touch that no dot
    // repeats is gone one call later.
    isTouchingCastle = _touchedThisStep;
    _touchedThisStep = false;
}

void TrajectoryManager::Update() {
    if (isTouchingCastle == _isShowingTouch) {
        return;
    }
    _isShowingTouch = isTouchingCastle;
    for (const engine::Ref<engine::Transform>& dot : _dotsList) {
        if (auto* preview = dot ? dot->gameObject().GetComponent<TrajectoryDot>() : nullptr) {
            preview->ShowTouch(_isShowingTouch);
        }
    }
}

void TrajectoryManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    HideTrajectory();
    PrepareDots();
    _percentageValue = 100.0f / maxForce;
    if (dotsPreviousParent) {
        dotsPreviousParent->SetActive(false);
    }
    InstantiatePreviousDots();
}

void TrajectoryManager::PrepareDots() {
    // The slots come first because MakeDot writes by index; the clamp keeps a negative count from
    // becoming a huge size.
    _dotsList.assign(static_cast<std::size_t>(std::max(dotsNumber, 0)), nullptr);
    if (dotsNumber <= 0) {
        return;
    }
    // Without a shrinking part the step is never taken.
    const float step =
        dotMaxShowingNumber > 0 ? dotMaxScale / static_cast<float>(dotMaxShowingNumber) : 0.0f;
    float scale = dotMaxScale;
    // With dotMaxScale 1, dotMaxShowingNumber 4 and dotMinScale 0.5 the step is 0.25 and the
    // scales run 1, 0.75, 0.5, 0.5.
    for (int i = 0; i < dotsNumber; ++i) {
        engine::Transform& dot = MakeDot(i, scale);
        if (i < dotMaxShowingNumber && scale > dotMinScale) {
            scale -= step;
        }
        // Past the shown row the dots stay in place for collecting, unseen.
        if (i > dotMaxShowingNumber) {
            dot.gameObject().GetComponent<TrajectoryDot>()->DotInvisible();
        }
    }
}

engine::Transform& TrajectoryManager::MakeDot(int index, float scale) {
    engine::Transform& dot =
        engine::Instantiate(*dotTemplate, &dotsParent->transform()).transform();
    dot.SetLocalScale(engine::Vector3(scale));
    _dotsList[static_cast<std::size_t>(index)] = dot;
    return dot;
}

void TrajectoryManager::UpdateDots(engine::Vector3 dotSpawnPosition, engine::Vector2 forceApplied) {
    ShowTrajectory();
    // Just the length of gravity is used and taken off y, so the curve assumes a downward pull.
    const float g = glm::length(engine::Physics::gravity());
    // The first dot is one spacing ahead of the spawn: with spacing 0.1, force (10, 10) and g 10
    // it lies 1 across and 0.95 up, the second 2 across and 1.8 up.
    _timeStamp = dotSpacing;
    for (const engine::Ref<engine::Transform>& dot : _dotsList) {
        const float t = _timeStamp;
        _pos = {dotSpawnPosition.x + t * forceApplied.x,
                dotSpawnPosition.y + t * forceApplied.y - 0.5f * g * t * t};
        // The play field is the plane z = 0, whatever the spawn's depth.
        dot->SetPosition({_pos.x, _pos.y, 0.0f});
        _timeStamp += dotSpacing;
        CalculateForcePercentage({forceApplied.x, forceApplied.y, 0.0f});
    }
}

void TrajectoryManager::ShowTrajectory() {
    // UpdateDots passes here on each call; the early return limits HidePowerUps to the change from
    // hidden to shown.
    if (dotsParent->activeSelf()) {
        return;
    }
    dotsParent->SetActive(true);
    _gameReferenceManager->powerUpManager->HidePowerUps();
}

void TrajectoryManager::HideTrajectory() {
    if (dotsParent) {
        dotsParent->SetActive(false);
    }
    isTakeCollidedCastles = false;
}

void TrajectoryManager::ActiveDotCollision() {
    isTakeCollidedCastles = true;
}

void TrajectoryManager::DeActiveDotCollision() {
    isTakeCollidedCastles = false;
}

void TrajectoryManager::AddToCastleList(CastlePart& castlePart) {
    if (!isTakeCollidedCastles) {
        return;
    }
    // A dot reports its part again on each physics step it stays inside, and several dots can
    // share one part.
    const bool listed =
        std::any_of(castles.begin(), castles.end(),
                    [&](const engine::Ref<CastlePart>& part) { return part == &castlePart; });
    if (!listed) {
        castles.emplace_back(castlePart);
    }
}

void TrajectoryManager::PreparePreviousDot() {
    // Both rows are made on the first frame; the shorter one bounds the copy.
    const std::size_t count = std::min(previousDotsList.size(), _dotsList.size());
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Transform& dot = *_dotsList[i];
        engine::Transform& previous = *previousDotsList[i];
        previous.SetLocalScale(dot.localScale());
        previous.SetLocalPosition(dot.localPosition());
    }
}

void TrajectoryManager::InstantiatePreviousDots() {
    previousDotsList.clear();
    for (int i = 0; i < dotMaxShowingNumber; ++i) {
        previousDotsList.emplace_back(
            engine::Instantiate(*previousDot, &dotsPreviousParent->transform()).transform());
    }
}

void TrajectoryManager::CalculateForcePercentage(engine::Vector3 value) {
    const float length = glm::length(value);
    // The label is capped and the stored length is not: with maxForce 20, a force of 25 shows 100
    // but is kept as 25.
    _gameReferenceManager->uiManager->UpdateForceText(PercentageOf(length));
    _gameReferenceManager->inputSystemManager->lastShootForce = length;
}

int TrajectoryManager::GetPercentageFromForceValue(engine::Vector2 forceApplied) const {
    return static_cast<int>(PercentageOf(glm::length(forceApplied)));
}

float TrajectoryManager::GetForceValueFromPercentage(float percentageValue) const {
    return maxForce * percentageValue / 100.0f;
}

float TrajectoryManager::PercentageOf(float forceLength) const {
    // At maxForce itself the product can fall a hair short of 100 and truncate to 99.
    if (forceLength >= maxForce) {
        return 100.0f;
    }
    // The factor is 0 until Start has run. With maxForce 20 it is 5, so a length of 12.5 gives
    // 62.5, which GetPercentageFromForceValue cuts to 62.
    return _percentageValue * forceLength;
}

}  // namespace game
