/*
 * Builds both tags once from the tag letter, so that operator% only joins three strings; in a
 * chain the later format ends up outside, as text % Bold % Italic gives "<i><b>text</b></i>".
 */
#include "game/services/CustomDebugFontFormat.h"

namespace Custom_Debug_Log::Scripts {

CustomDebugFontFormat::CustomDebugFontFormat(std::string_view tagLetter)
    : _prefix("<" + std::string(tagLetter) + ">"), _suffix("</" + std::string(tagLetter) + ">") {}

std::string operator%(const std::string& text, const CustomDebugFontFormat& format) {
    std::string decorated;
    decorated.reserve(format._prefix.size() + text.size() + format._suffix.size());
    decorated += format._prefix;
    decorated += text;
    decorated += format._suffix;
    return decorated;
}

const CustomDebugFontFormat CustomDebugFontFormat::Bold{"b"};
const CustomDebugFontFormat CustomDebugFontFormat::Italic{"i"};

}  // namespace Custom_Debug_Log::Scripts
