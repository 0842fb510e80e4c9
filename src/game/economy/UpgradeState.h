#pragma once

namespace game {

// One level of an upgrade's table.
struct UpgradeState {
    int updateStateValue = 0;  // authored with the table; nothing in the game reads it
    int upgradeValue = 0;      // the price in coins of reaching this level
};

}  // namespace game
