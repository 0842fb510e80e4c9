/*
 * Passes one fixed sample text to each of the three CustomDebug calls, whose settings decide
 * whether the line appears.
 */
#include "game/services/CustomDebugManager.h"

#include "game/services/CustomDebug.h"

namespace Custom_Debug_Log::Scripts {

void CustomDebugManager::ShowNormalDebug() {
    CustomDebug::Log("something");
}

void CustomDebugManager::ShowDebugWarning() {
    CustomDebug::LogWarning("something");
}

void CustomDebugManager::ShowDebugError() {
    CustomDebug::LogError("something");
}

}  // namespace Custom_Debug_Log::Scripts
