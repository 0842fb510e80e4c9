#pragma once
// Static front end over the current InputSystem's pointer, for game code.
//
// Only button 0 (the primary button, or a touch) exists; any other button reads as never
// pressed. With no InputSystem running nothing is pressed, the position is the origin and
// the pointer is over no UI, so code that polls input also runs where there is none.

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Screen pixels, origin at the bottom left; z is 0.
    static Vector3 mousePosition();
    static int touchCount();
    static bool IsPointerOverUI();
};

}  // namespace engine
