#pragma once
// A colour decoration for log lines: `text % CustomDebugColorize::Green` wraps the text in a
// <color=#RRGGBB> ... </color> pair.
//
// The shared instances are built when this class's translation unit is initialised, in the
// order declared below; nothing may log from another file's static initialiser.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Custom_Debug_Log::Scripts {

class CustomDebugColorize {
public:
    static const CustomDebugColorize Red;
    static const CustomDebugColorize Yellow;
    static const CustomDebugColorize Green;
    static CustomDebugColorize Blue;
    static CustomDebugColorize Cyan;
    static CustomDebugColorize Magenta;
    static CustomDebugColorize Orange;
    static CustomDebugColorize Olive;
    static CustomDebugColorize Purple;
    static CustomDebugColorize DarkRed;
    static CustomDebugColorize DarkGreen;
    static CustomDebugColorize DarkOrange;
    static CustomDebugColorize Gold;

    static constexpr std::string_view Suffix = "</color>";

    friend std::string operator%(const std::string& text, const CustomDebugColorize& color);

private:
    // "<color=#RRGGBB>": each channel times 255, rounded and clamped; alpha is ignored.
    explicit CustomDebugColorize(const engine::Color& color);
    // "<color=" + text + ">"; the text carries its own "#".
    explicit CustomDebugColorize(std::string_view colorText);

    std::string _prefix;
};

}  // namespace Custom_Debug_Log::Scripts
