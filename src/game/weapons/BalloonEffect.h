#pragma once
// Shows the pooled effect of a balloon type at a position: `bombBalloon` for a black balloon,
// `normalBalloon` for a red one.

#include "engine/core/Math.h"
#include "game/weapons/BalloonType.h"

namespace game {

void ShowBalloonEffect(BalloonType balloonType, const engine::Vector3& position);

}  // namespace game
