#pragma once
// One thing the keyboard or the window's focus did.

#include "engine/input/Key.h"

namespace engine {

struct KeyEvent {
    enum class Type { Down, Up, FocusLost, FocusGained };

    Type type = Type::Down;
    Key key = Key::Escape;  // unused for the focus events
};

}  // namespace engine
