#pragma once
// The statistics page.

#include "game/shell/ShellPage.h"

namespace game {

class StatisticsView : public ShellPage {};

}  // namespace game
