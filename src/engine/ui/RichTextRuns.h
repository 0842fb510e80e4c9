#pragma once
// UI text split into runs of plain text that share one style.
//
// The tags are those that log lines use too (see engine/log/RichText.h): <b>, <i>, <sup>,
// <color=V>, <size=V> and their closers, a value optionally in double quotes. Anything else in
// angle brackets, a malformed tag included, stays in the text as written. Tags nest: bold and
// italic and superscript count their depth, so an inner closer does not end an outer style;
// </color> and </size> return to the enclosing value. A closer with nothing open is dropped.
// A colour is #RRGGBB or #RRGGBBAA; another value (a colour name, bad hex) is a tag that keeps
// the enclosing colour. A size is a number of canvas pixels; another value keeps the enclosing
// size. Adjacent text of the same style is one run; there are no empty runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    bool superscript = false;
    std::optional<Color> color;  // none: the Text's own colour
    std::optional<float> size;   // none: the Text's own font size

    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
    std::string text;
    RichTextStyle style;

    bool operator==(const RichTextRun&) const = default;
};

using RichTextRuns = std::vector<RichTextRun>;

RichTextRuns ParseRichText(std::string_view text);
// The same into `runs`, in the storage of the runs it holds: parsing a text of as many runs as
// before, each no longer, allocates nothing (a label that changes every frame).
void ParseRichText(std::string_view text, RichTextRuns& runs);

}  // namespace engine
