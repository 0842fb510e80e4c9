#pragma once
// One thing the pointer did, in screen pixels with the origin at the bottom left.

#include "engine/core/Math.h"

namespace engine {

// A touch counts in Input::touchCount(); a mouse does not. Both drive the one pointer.
enum class PointerKind { Mouse, Touch };

struct PointerEvent {
    enum class Type { Down, Move, Up };

    Type type = Type::Move;
    Vector2 position{0.0f};
    PointerKind kind = PointerKind::Mouse;
};

}  // namespace engine
