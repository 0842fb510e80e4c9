#pragma once
// The enemy's aimed shot: the launch speed that carries an arrow leaving a point along a given
// direction through a target, under gravity and with no drag. The enemy keeps its drawn angle
// and finds only the force, so its volley still rises and falls as before while it reaches a
// player's archer wherever the castle has grown to.

#include <optional>

#include "engine/core/Math.h"

namespace game {

class EnemyAim {
public:
    // The speed along `direction` from `from` whose arc passes through `target`, `gravity`
    // being the length of the gravity vector. None when no speed does: the target lies on or
    // above the line of the shot, or not ahead of it.
    static std::optional<float> SpeedToReach(engine::Vector3 from, engine::Vector3 direction,
                                             engine::Vector3 target, float gravity);
    // The aim's error after `levelsAdvanced` levels: `first` at the first level, narrowing
    // evenly to `late` over `levels` levels and held there; `first` throughout when `levels`
    // is 0.
    static float SpreadAt(float first, float late, int levels, int levelsAdvanced);
    // How many archers aim each at a target of its own after `levelsAdvanced` levels: `first`
    // at the first level, rising evenly to `late` over `levels` levels (a step each time a
    // whole archer is reached) and held there; `first` throughout when `levels` is 0.
    static int AimedArchersAt(int first, int late, int levels, int levelsAdvanced);
};

}  // namespace game
