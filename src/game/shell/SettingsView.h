#pragma once
// The settings page.

#include "game/shell/ShellPage.h"

namespace game {

class SettingsView : public ShellPage {};

}  // namespace game
