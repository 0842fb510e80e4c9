#pragma once
// The two dot templates of the trajectory preview: a preview dot (a camera-facing sprite with
// a sphere trigger on the "DotCollider" layer, carrying a TrajectoryDot) and a previous-shot
// dot (the same sprite, fainter, with nothing to collide).

#include <memory>

#include "engine/core/Prefab.h"
#include "game/aiming/TrajectorySettings.h"

namespace game {

class TrajectoryDotTemplate {
public:
    static constexpr const char* kDotName = "trajectoryDot";
    static constexpr const char* kPreviousDotName = "previousDot";

    static std::unique_ptr<engine::Prefab> MakeDot(const TrajectoryDotLook& look);
    static std::unique_ptr<engine::Prefab> MakePreviousDot(const TrajectoryDotLook& look);
};

}  // namespace game
