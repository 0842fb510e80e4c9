#pragma once

namespace game {

// Active: a click on the upgrade button would buy the next level.
enum class UpgradeAbleStatus { Active = 0, Deactivate = 1 };

}  // namespace game
