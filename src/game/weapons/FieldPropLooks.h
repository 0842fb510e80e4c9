#pragma once
// How the balloons, their platforms and the chests of the level layouts look.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/weapons/BalloonType.h"

namespace game {

struct FieldPropLooks {
    std::shared_ptr<engine::Material> blackBalloon;
    std::shared_ptr<engine::Material> redBalloon;
    std::shared_ptr<engine::Material> belt;
    std::shared_ptr<engine::Material> platform;
    std::shared_ptr<engine::Material> chest;
    float balloonDiameter = 1.2f;
    engine::Vector3 chestSize{0.8f, 0.6f, 0.6f};

    const std::shared_ptr<engine::Material>& Balloon(BalloonType type) const {
        return type == BalloonType::Black ? blackBalloon : redBalloon;
    }
};

}  // namespace game
