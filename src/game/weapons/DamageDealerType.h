/*
 * Names the kinds of dealer a DamageDealerInfo can hold.
 */
#pragma once

namespace game {

enum class DamageDealerType { Arrow = 0, Bomb = 1, ClusterBomb = 2 };

}  // namespace game
