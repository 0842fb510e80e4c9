#pragma once
// The scene's marker for the upgrade panel, held by the registry; the buttons do the work.

#include "engine/core/Component.h"

namespace game {

class UpgradeManager : public engine::Component {};

}  // namespace game
