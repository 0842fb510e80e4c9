#pragma once
// The game's one front end for diagnostics: decorates a line with colour and font tags and
// writes it to the platform log, gated by the `showLog` switch of the settings asset.
//
// The settings are read once, by a run-once-at-load hook (RegisterLoadHook). Until they are
// in place, or when the asset is missing or unreadable, every call writes the missing-settings
// error instead of its message.

#include <optional>
#include <string>

#include "game/services/CustomDebugSettings.h"

namespace Custom_Debug_Log::Scripts {

class CustomDebug {
public:
    CustomDebug() = delete;

    static void Log(const std::string& message);         // green, bold; information
    static void LogWarning(const std::string& message);  // yellow, bold; information
    static void LogError(const std::string& message);    // red, bold, italic; error

    // Adds LoadSettings to the engine's run-once-at-load hooks; the app calls it at start-up.
    static void RegisterLoadHook();

private:
    static void LoadSettings();
    // Writes the missing-settings error when there are no settings; false when nothing
    // should be written.
    static bool ShouldWrite();

    static std::optional<CustomDebugSettings> _sCustomDebugSettings;
};

}  // namespace Custom_Debug_Log::Scripts
