#pragma once

namespace game {

enum class PowerUpType { Bomb = 0, Hammer = 1 };

}  // namespace game
