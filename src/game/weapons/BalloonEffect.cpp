/*
 * Takes the burst effect for a balloon's colour from the shared object pool, places it and
 * switches it on.
 */
#include "game/weapons/BalloonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/match/GameReferenceManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"

namespace game {

void ShowBalloonEffect(BalloonType balloonType, const engine::Vector3& position) {
    const GameReferenceManager& registry = *GameReferenceManager::Instance;
    const UniversalPoolAble& effect =
        balloonType == BalloonType::Black ? *registry.bombBalloon : *registry.normalBalloon;
    engine::GameObject& shown = UniversalPoolManager::Instance->GetObject(effect, false);
    // Position comes before activation, so a reused effect does not start where it was last shown.
    shown.transform().SetPosition(position);
    shown.SetActive(true);
}

}  // namespace game
