#pragma once

namespace game {

// The side whose volley comes next.
enum class PlayTurn { PlayerTurn = 0, EnemyTurn = 1 };

}  // namespace game
