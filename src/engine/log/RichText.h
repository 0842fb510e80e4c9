#pragma once

#include <string>
#include <string_view>

namespace engine {

// The rich-text tags that UI text and log lines share: <color=V>, <b>, <i>, <sup>, <size=V>
// and their closers. Anything else in angle brackets is ordinary text and is kept as written.
// A colour value may be quoted (<color="#ff8800">).

// The text with exactly those tags removed.
std::string StripRichText(std::string_view text);

// The text for a 24-bit colour terminal: <color=#RRGGBB> and <color=#RRGGBBAA> set the
// foreground (alpha is ignored: a terminal has none), </color> returns to the enclosing
// colour, <b> bold, <i> italic (both nest). A colour that is not hex, <sup> and <size> only
// lose their tags. When any escape was written the result ends in a full reset, so a line
// never leaves the terminal coloured.
std::string RichTextToAnsi(std::string_view text);

}  // namespace engine
