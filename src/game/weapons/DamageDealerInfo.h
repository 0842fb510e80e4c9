#pragma once
// A dealer's kind and its damage per state.

#include <vector>

#include "game/weapons/DamageDealerState.h"
#include "game/weapons/DamageDealerType.h"

namespace game {

struct DamageDealerInfo {
    DamageDealerType damageDealerType = DamageDealerType::Arrow;
    std::vector<DamageDealerState> damageDealerStates;
};

}  // namespace game
