#pragma once
// One row of a dealer's damage table: the damage it would deal in one state.

namespace game {

struct DamageDealerState {
    int damageDealerState = 0;  // the state key
    int damageValue = 0;
};

}  // namespace game
