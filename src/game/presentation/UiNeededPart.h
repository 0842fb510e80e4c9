#pragma once
// A UI element that a builder finds by name, and the part it takes from it. The layout reader
// requires each of them, so a layout it accepts leaves no builder without its parts.

#include <string>
#include <string_view>

namespace game {

enum class UiPart { Text, Image, Button };

struct UiNeededPart {
    std::string element;
    UiPart part;
    std::string_view neededBy;         // "the power-up bar", for the problem line
    bool switchedOnByTheGame = false;  // may be authored switched off
};

}  // namespace game
