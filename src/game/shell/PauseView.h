#pragma once
// The pause menu: Resume, Restart level, Settings, Help, Quit to title. The game stands
// still while it is open (ShellManager::Pause).

#include "game/shell/ShellPage.h"

namespace game {

class PauseView : public ShellPage {};

}  // namespace game
