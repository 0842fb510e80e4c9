/*
 * Converts keys to names and back through a single table indexed by the enumerator's value.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {
namespace {

// The order must match the Key enumerators: "0" is at index 26, right after "Z", just as Digit0
// follows Z. A missing entry at the end would still compile and leave an empty name, so change
// both lists together.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",         "B",  "C",    "D",    "E",     "F",   "G",      "H",      "I",     "J",
    "K",         "L",  "M",    "N",    "O",     "P",   "Q",      "R",      "S",     "T",
    "U",         "V",  "W",    "X",    "Y",     "Z",   "0",      "1",      "2",     "3",
    "4",         "5",  "6",    "7",    "8",     "9",   "Escape", "Enter",  "Space", "Tab",
    "Backspace", "Up", "Down", "Left", "Right", "F1",  "F2",     "F3",     "F4",    "F5",
    "F6",        "F7", "F8",   "F9",   "F10",   "F11", "F12",    "Delete", "Ctrl",  "Shift"};

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // Key::Count and values outside the enum give an empty name.
    return index >= 0 && index < kKeyCount ? kNames[static_cast<std::size_t>(index)] : "";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int index = 0; index < kKeyCount; ++index) {
        if (kNames[static_cast<std::size_t>(index)] == name) {
            return static_cast<Key>(index);
        }
    }
    return std::nullopt;
}

}  // namespace engine
