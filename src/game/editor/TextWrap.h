#pragma once
// Breaks text into lines of at most `width` characters at spaces (a longer word gets a line of
// its own), keeping the line breaks it has: the UI's labels draw each line as it comes.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

std::string WrapText(std::string_view text, std::size_t width);

}  // namespace game
