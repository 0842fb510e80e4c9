#pragma once

namespace game {

enum class ArrowType { PlayerArrow = 0, EnemyArrow = 1 };

}  // namespace game
