#pragma once
// Static front end over the current InputSystem's pointer and keyboard, for game code.
//
// Button 0 is the primary button (or a touch), button 1 the secondary (right) button; any
// other button reads as never pressed. With no InputSystem running nothing is pressed, the
// position is the origin and the pointer is over no UI, no key is pressed and the window has
// focus, so code that polls input also runs where there is none.

#include "engine/core/Math.h"
#include "engine/input/Key.h"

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

    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    static bool hasFocus();
    static bool focusLostThisFrame();
};

}  // namespace engine
