/*
 * Passes castle contact from a preview dot to the trajectory manager and takes the touch tint back
 * from it. The trigger callbacks reach the manager through GameReferenceManager::Instance; the
 * manager later calls ShowTouch along the row, so a dot that touches nothing is tinted as well.
 */
#include "game/aiming/TrajectoryDot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CastlePart.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/CustomDebug.h"

namespace game {
namespace {

using Custom_Debug_Log::Scripts::CustomDebug;

}  // namespace

void TrajectoryDot::DotInvisible() {
    spriteRenderer->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void TrajectoryDot::ShowTouch(bool touching) {
    // Without this guard a second call with true would save the touch colour as the resting one,
    // and the dot could not turn back.
    if (touching == _isShowingTouch) {
        return;
    }
    engine::Color& color = spriteRenderer->color;
    if (touching) {
        _restColor = color;
        // The alpha stays the dot's own, so one hidden by DotInvisible remains unseen.
        color = {touchColor.r, touchColor.g, touchColor.b, color.a};
    } else {
        color = _restColor;
    }
    _isShowingTouch = touching;
}

void TrajectoryDot::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Castle")) {
        GameReferenceManager::Instance->trajectoryManager->MarkCastleTouch();
    }
}

void TrajectoryDot::OnTriggerStay(engine::Collider& other) {
    const engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag("Castle")) {
        return;
    }
    TrajectoryManager& trajectory = *GameReferenceManager::Instance->trajectoryManager;
    trajectory.MarkCastleTouch();
    if (!trajectory.isTakeCollidedCastles) {
        CustomDebug::Log(touched.name);
        return;
    }
    // The preview collider is a child of its castle part.
    if (CastlePart* part = touched.GetComponentInParent<CastlePart>()) {
        trajectory.AddToCastleList(*part);
    } else {
        CustomDebug::LogError("castle script is null");
    }
}

}  // namespace game
