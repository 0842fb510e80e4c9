#include "game/GameBoot.h"

#include "game/services/CustomDebug.h"

namespace game {

void RegisterLoadHooks() {
    Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
}

}  // namespace game
