/*
 * Forwards one start-up call to the debug log's and save manager's own hook registration.
 */
#include "game/GameBoot.h"

#include "game/services/CustomDebug.h"
#include "game/services/DataSaveManager.h"

namespace game {

void RegisterLoadHooks() {
    Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
    Save_System::Scripts::DataSaveManager::RegisterLoadHook();
}

}  // namespace game
