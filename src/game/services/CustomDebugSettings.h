#pragma once
// The settings asset of the debug log, loaded from "Custom Debug Log/Custom Debug Settings".

namespace Custom_Debug_Log::Scripts {

struct CustomDebugSettings {
    // No default on purpose: the value always comes from the asset.
    explicit CustomDebugSettings(bool showLogValue) : showLog(showLogValue) {}

    bool showLog;  // false: Log, LogWarning and LogError write nothing
};

}  // namespace Custom_Debug_Log::Scripts
