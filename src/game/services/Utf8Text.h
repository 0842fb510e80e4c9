#pragma once
// Whether bytes are well-formed UTF-8. Save files hold text, so what goes in and what comes
// out of the cipher must be UTF-8; bytes that are not are refused rather than stored in a
// form that could not be read back as text.

#include <cstddef>
#include <string_view>

namespace Save_System::Scripts {

class Utf8Text {
public:
    Utf8Text() = delete;

    // Rejects overlong forms, surrogates and code points above U+10FFFF, as RFC 3629 does.
    static bool IsValid(std::string_view bytes);

private:
    // The length of the sequence that starts at bytes[at], or 0 when it is malformed.
    static std::size_t SequenceLength(std::string_view bytes, std::size_t at);
};

}  // namespace Save_System::Scripts
