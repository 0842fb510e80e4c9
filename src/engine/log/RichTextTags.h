#pragma once
// The rich-text tags that log lines and UI labels share: <color=#RRGGBB>, <b>, <i>, <sup>,
// <size=N> and their closers. Anything else in angle brackets is plain text.

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class RichTagKind { Color, Bold, Italic, Superscript, Size };

struct RichTag {
    RichTagKind kind;
    bool closing;
    std::string_view value;  // what follows '=', quotes removed; empty for closers
    std::size_t length;      // characters from '<' to '>' inclusive
};

// The tag that starts at text[pos] (a '<'), if it is one of ours and well formed.
std::optional<RichTag> ParseRichTag(std::string_view text, std::size_t pos);

// "#RRGGBB" or "#RRGGBBAA" (alpha 1 when absent).
std::optional<Color> ParseHexColor(std::string_view value);

// Walks the text, handing plain runs to onText(std::string_view) and tags to onTag(RichTag).
template <typename OnText, typename OnTag>
void ScanRichText(std::string_view text, OnText onText, OnTag onTag) {
    std::size_t runStart = 0;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::optional<RichTag> tag = ParseRichTag(text, pos);
        if (!tag) {
            ++pos;
            continue;
        }
        onText(text.substr(runStart, pos - runStart));
        onTag(*tag);
        pos += tag->length;
        runStart = pos;
    }
    onText(text.substr(runStart));
}

}  // namespace engine
