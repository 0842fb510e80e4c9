#pragma once

namespace game {

enum class UpgradeType { Army = 0, Gear = 1, Castle = 2 };

}  // namespace game
