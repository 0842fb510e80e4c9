#pragma once
// The controls, drawn with the UI's own shapes and text: aiming by dragging back, the dots,
// auto-aim, power-ups, upgrades and the keys. A first run shows it once, before the first aim;
// the stored key says it has been seen.

#include <string_view>

#include "game/shell/ShellPage.h"

namespace game {

class HelpView : public ShellPage {
public:
    static constexpr std::string_view kSeenKey = "quellmoor_helpSeen";
};

}  // namespace game
