#pragma once
// A sample scene component that shows the three kinds of debug line; nothing calls it.

#include "engine/core/Component.h"

namespace Custom_Debug_Log::Scripts {

class CustomDebugManager : public engine::Component {
private:
    void ShowNormalDebug();
    void ShowDebugWarning();
    void ShowDebugError();
};

}  // namespace Custom_Debug_Log::Scripts
