#pragma once
// Drag aiming and shot input. The match flow reads whose volley comes next; the drag itself
// comes with the aiming subsystem.

#include "engine/core/Component.h"
#include "game/match/PlayTurn.h"

namespace game {

class InputSystemManager : public engine::Component {
public:
    // EnemyTurn from the player's counted release, PlayerTurn from the enemy's launch.
    PlayTurn playTurn = PlayTurn::PlayerTurn;
};

}  // namespace game
