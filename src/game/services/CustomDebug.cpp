#include "game/services/CustomDebug.h"

#include <string_view>

#include "engine/log/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebugColorize.h"
#include "game/services/CustomDebugFontFormat.h"

namespace Custom_Debug_Log::Scripts {
namespace {

constexpr std::string_view kSettingsPath = "Custom Debug Log/Custom Debug Settings";
constexpr std::string_view kSettingsFile = "Custom Debug Log/Custom Debug Settings.json";
constexpr std::string_view kSettingsNotFound =
    "Custom Debug Log Settings Not Found. Please Ensure That, The Resource Path Is Correct";

// A file that is not JSON or lacks a boolean `showLog` has already been reported by the
// engine helpers; it counts as no settings at all.
std::optional<CustomDebugSettings> ReadSettings() {
    const std::optional<nlohmann::json> json = engine::Resources::LoadJson(kSettingsPath);
    if (!json) {
        return std::nullopt;
    }
    const std::optional<bool> showLog = engine::ReadBool(*json, "showLog", kSettingsFile);
    if (!showLog) {
        return std::nullopt;
    }
    return CustomDebugSettings{*showLog};
}

}  // namespace

std::optional<CustomDebugSettings> CustomDebug::_sCustomDebugSettings;

void CustomDebug::RegisterLoadHook() {
    engine::LoadHooks::Add(&CustomDebug::LoadSettings);
}

void CustomDebug::LoadSettings() {
    _sCustomDebugSettings = ReadSettings();
    if (!_sCustomDebugSettings) {
        engine::Log::Error(kSettingsNotFound);
    }
}

bool CustomDebug::ShouldWrite() {
    if (!_sCustomDebugSettings) {
        engine::Log::Error(kSettingsNotFound);
        return false;
    }
    return _sCustomDebugSettings->showLog;
}

void CustomDebug::Log(const std::string& message) {
    if (ShouldWrite()) {
        engine::Log::Info(message % CustomDebugColorize::Green % CustomDebugFontFormat::Bold);
    }
}

// Yellow and bold, but at information severity: the platform log has no warning level
// that the game uses.
void CustomDebug::LogWarning(const std::string& message) {
    if (ShouldWrite()) {
        engine::Log::Info(message % CustomDebugColorize::Yellow % CustomDebugFontFormat::Bold);
    }
}

void CustomDebug::LogError(const std::string& message) {
    if (ShouldWrite()) {
        engine::Log::Error(message % CustomDebugColorize::Red % CustomDebugFontFormat::Bold %
                           CustomDebugFontFormat::Italic);
    }
}

}  // namespace Custom_Debug_Log::Scripts
