#pragma once
// Every bow of an army drawn to one force: 0 rests, 1 is the full draw.

#include <vector>

#include "engine/core/Ref.h"

namespace game {

class CharacterBehavior;

void BendArmyBows(const std::vector<engine::Ref<CharacterBehavior>>& army, float draw);

}  // namespace game
