#pragma once
// A font decoration for log lines: `text % CustomDebugFontFormat::Bold` gives "<b>text</b>".

#include <string>
#include <string_view>

namespace Custom_Debug_Log::Scripts {

class CustomDebugFontFormat {
public:
    static const CustomDebugFontFormat Bold;
    static const CustomDebugFontFormat Italic;

    friend std::string operator%(const std::string& text, const CustomDebugFontFormat& format);

private:
    explicit CustomDebugFontFormat(std::string_view tagLetter);

    std::string _prefix;
    std::string _suffix;
};

}  // namespace Custom_Debug_Log::Scripts
