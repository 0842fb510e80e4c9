#pragma once
// The player's castle as authored: where it stands, its layer during its own volley, the
// parts it starts with and the parts that Castle upgrades build, in building order.

#include <vector>

#include "engine/core/Math.h"
#include "game/match/LevelLayout.h"

namespace game {

struct PlayerCastleInfo {
    engine::Vector3 position{0.0f};
    int deActiveLayerMask = 0;
    std::vector<LayoutCastlePart> castleParts;
    std::vector<LayoutCastlePart> availableCastleParts;
};

}  // namespace game
