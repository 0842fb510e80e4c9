#pragma once

namespace game {

enum class CharacterType { Player = 0, Enemy = 1 };

}  // namespace game
