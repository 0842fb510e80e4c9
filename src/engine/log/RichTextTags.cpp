/*
 * Recognises a single tag at a given position and reads hex colours, returning nullopt for
 * whatever does not fit exactly. ParseRichTag checks a candidate in stages: its brackets, a
 * leading slash, the name, then the value. The first stage that fails ends the attempt.
 * ParseHexColor is separate, so a colour tag with a value that is not hex still counts as a tag.
 */
#include "engine/log/RichTextTags.h"

namespace engine {
namespace {

std::optional<RichTagKind> TagKindFromName(std::string_view name) {
    if (name == "color") {
        return RichTagKind::Color;
    }
    if (name == "b") {
        return RichTagKind::Bold;
    }
    if (name == "i") {
        return RichTagKind::Italic;
    }
    if (name == "sup") {
        return RichTagKind::Superscript;
    }
    if (name == "size") {
        return RichTagKind::Size;
    }
    return std::nullopt;
}

bool TakesValue(RichTagKind kind) {
    return kind == RichTagKind::Color || kind == RichTagKind::Size;
}

std::string_view Unquoted(std::string_view value) {
    // The size test keeps a lone quote from matching as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Zero is a valid digit, so failure needs a negative value.
    return -1;
}

}  // namespace

std::optional<RichTag> ParseRichTag(std::string_view text, std::size_t pos) {
    // The search starts after the bracket at pos and stops at either kind. In "a < b<b>" the first
    // bracket meets another opener and is rejected, leaving the real tag for a later call.
    const std::size_t end = text.find_first_of("<>", pos + 1);
    if (end == std::string_view::npos || text[end] != '>') {
        return std::nullopt;
    }
    std::string_view inside = text.substr(pos + 1, end - pos - 1);
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) {
        inside.remove_prefix(1);
    }
    const std::size_t equals = inside.find('=');
    // Without an equals sign, equals is npos and substr takes the whole name.
    const std::optional<RichTagKind> kind = TagKindFromName(inside.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    // An opener must have a value exactly when its kind takes one: size=20 passes, while a bare
    // size or b=1 does not.
    if (!kind || (closing && hasValue) || (!closing && TakesValue(*kind) != hasValue)) {
        return std::nullopt;
    }
    const std::string_view value = hasValue ? Unquoted(inside.substr(equals + 1)) : "";
    // Tested after unquoting, so a pair of quotes with nothing between them is rejected too.
    if (hasValue && value.empty()) {
        return std::nullopt;
    }
    // The length includes both brackets: a bold opener at 0 ends at 2 and has length 3.
    return RichTag{*kind, closing, value, end - pos + 1};
}

std::optional<Color> ParseHexColor(std::string_view value) {
    // The length is tested first, so front() is not called on an empty value.
    if ((value.size() != 7 && value.size() != 9) || value.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts opaque. Seven characters fill three channels and leave it so; nine fill all
    // four.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; 1 + 2 * i < value.size(); ++i) {
        const int high = HexDigit(value[1 + 2 * i]);
        const int low = HexDigit(value[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
