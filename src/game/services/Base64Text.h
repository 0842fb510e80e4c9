#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) as the save files store it: one line,
// no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace Save_System::Scripts {

class Base64Text {
public:
    Base64Text() = delete;

    static std::string Encode(std::string_view bytes);
    // White space inside the text is skipped. nullopt when what is left is not Base64: a
    // length that is not a multiple of 4, a character outside the alphabet, or "=" anywhere
    // but in the last two places.
    static std::optional<std::string> Decode(std::string_view text);

private:
    static std::string WithoutWhiteSpace(std::string_view text);
    // The number of "=" at the end, or nullopt when the text breaks the rules above.
    static std::optional<std::size_t> CheckedPadding(std::string_view text);
};

}  // namespace Save_System::Scripts
