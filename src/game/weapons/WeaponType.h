#pragma once
// Authored with the weapons; nothing reads it.

namespace game {

enum class WeaponType { NormalArrow = 0, Bomb = 1, ClusterBomb = 2, Hammer = 3 };

}  // namespace game
