/*
 * Builds the opening rich-text tag once for each colour, so that decorating a line only joins
 * three strings. A colour comes in as float channels, which become hexadecimal digits, or as ready
 * text that goes into the tag unchanged. Both kinds end as the same stored prefix, and operator%
 * needs nothing else from the instance.
 */
#include "game/services/CustomDebugColorize.h"

#include <algorithm>
#include <cmath>

namespace Custom_Debug_Log::Scripts {
namespace {

// One colour channel as two upper-case hexadecimal digits.
void AppendChannel(std::string& out, float channel) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Rounded first, then clamped, so a channel above 1 gives FF and one below 0 gives 00. The
    // clamp also keeps both digit indexes below within 0 to 15.
    const long value = std::clamp(std::lround(channel * 255.0f), 0L, 255L);
    out += kDigits[value / 16];
    out += kDigits[value % 16];
}

}  // namespace

CustomDebugColorize::CustomDebugColorize(const engine::Color& color) : _prefix("<color=#") {
    AppendChannel(_prefix, color.r);
    AppendChannel(_prefix, color.g);
    AppendChannel(_prefix, color.b);
    _prefix += '>';
}

CustomDebugColorize::CustomDebugColorize(std::string_view colorText)
    : _prefix("<color=" + std::string(colorText) + ">") {}

std::string operator%(const std::string& text, const CustomDebugColorize& color) {
    std::string decorated;
    // The three sizes add up to the exact result, so the appends below do not reallocate.
    decorated.reserve(color._prefix.size() + text.size() + CustomDebugColorize::Suffix.size());
    decorated += color._prefix;
    decorated += text;
    decorated += CustomDebugColorize::Suffix;
    return decorated;
}

// The platform's named colours, channel for channel.
const CustomDebugColorize CustomDebugColorize::Red{engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
// The green channel is 0.92156863 * 255 = 235, which is 14 * 16 + 11 and so "EB"; the blue one is
// 4, so "04". The whole prefix is "<color=#FFEB04>".
const CustomDebugColorize CustomDebugColorize::Yellow{
    engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}};
const CustomDebugColorize CustomDebugColorize::Green{engine::Color{0.0f, 1.0f, 0.0f, 1.0f}};
CustomDebugColorize CustomDebugColorize::Blue{engine::Color{0.0f, 0.0f, 1.0f, 1.0f}};
CustomDebugColorize CustomDebugColorize::Cyan{engine::Color{0.0f, 1.0f, 1.0f, 1.0f}};
CustomDebugColorize CustomDebugColorize::Magenta{engine::Color{1.0f, 0.0f, 1.0f, 1.0f}};
CustomDebugColorize CustomDebugColorize::Orange{std::string_view("#FFA500")};
CustomDebugColorize CustomDebugColorize::Olive{std::string_view("#808000")};
CustomDebugColorize CustomDebugColorize::Purple{std::string_view("#800080")};
CustomDebugColorize CustomDebugColorize::DarkRed{std::string_view("#8B0000")};
CustomDebugColorize CustomDebugColorize::DarkGreen{std::string_view("#006400")};
CustomDebugColorize CustomDebugColorize::DarkOrange{std::string_view("#FF8C00")};
CustomDebugColorize CustomDebugColorize::Gold{std::string_view("#FFD700")};

}  // namespace Custom_Debug_Log::Scripts
