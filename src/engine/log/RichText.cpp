#include "engine/log/RichText.h"

#include <optional>
#include <vector>

namespace engine {
namespace {

enum class TagKind { Color, Bold, Italic, Sup, Size };

struct RichTag {
    TagKind kind;
    bool closing;
    std::string_view value;  // what follows '=', quotes removed; empty for closers
    size_t length;           // characters from '<' to '>' inclusive
};

std::optional<TagKind> TagKindFromName(std::string_view name) {
    if (name == "color")
        return TagKind::Color;
    if (name == "b")
        return TagKind::Bold;
    if (name == "i")
        return TagKind::Italic;
    if (name == "sup")
        return TagKind::Sup;
    if (name == "size")
        return TagKind::Size;
    return std::nullopt;
}

bool TakesValue(TagKind kind) {
    return kind == TagKind::Color || kind == TagKind::Size;
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The tag that starts at text[pos] (a '<'), if it is one of ours and well formed.
std::optional<RichTag> ParseTag(std::string_view text, size_t pos) {
    size_t end = text.find_first_of("<>", pos + 1);
    if (end == std::string_view::npos || text[end] != '>')
        return std::nullopt;
    std::string_view inside = text.substr(pos + 1, end - pos - 1);
    bool closing = !inside.empty() && inside.front() == '/';
    if (closing)
        inside.remove_prefix(1);
    size_t equals = inside.find('=');
    std::optional<TagKind> kind = TagKindFromName(inside.substr(0, equals));
    if (!kind)
        return std::nullopt;
    bool hasValue = equals != std::string_view::npos;
    if (closing && hasValue)
        return std::nullopt;
    std::string_view value = hasValue ? Unquoted(inside.substr(equals + 1)) : std::string_view{};
    if (!closing && TakesValue(*kind) != hasValue)
        return std::nullopt;
    if (hasValue && value.empty())
        return std::nullopt;
    return RichTag{*kind, closing, value, end - pos + 1};
}

// Walks the text, handing plain runs to onText and our tags to onTag.
template <typename OnText, typename OnTag>
void ScanRichText(std::string_view text, OnText onText, OnTag onTag) {
    size_t runStart = 0;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::optional<RichTag> tag = ParseTag(text, pos);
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "38;2;R;G;B" for #RRGGBB or #RRGGBBAA; nullopt for anything else (named colours included).
std::optional<std::string> AnsiForegroundFor(std::string_view value) {
    if (value.empty() || value.front() != '#')
        return std::nullopt;
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    std::string code = "38;2";
    for (size_t i = 0; i < 6; i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        code += ';' + std::to_string(high * 16 + low);
    }
    for (size_t i = 6; i < hex.size(); ++i) {
        if (HexDigit(hex[i]) < 0)
            return std::nullopt;
    }
    return code;
}

// Terminal state while rendering: a stack of colours (nullopt keeps the enclosing one) and
// nesting depths for bold and italic, so that inner closers do not end outer styles.
class AnsiRenderer {
public:
    void Text(std::string_view run) { out_ += run; }

    void Tag(const RichTag& tag) {
        switch (tag.kind) {
            case TagKind::Color:
                tag.closing ? PopColor() : PushColor(tag.value);
                break;
            case TagKind::Bold:
                Nest(boldDepth_, tag.closing, "1", "22");
                break;
            case TagKind::Italic:
                Nest(italicDepth_, tag.closing, "3", "23");
                break;
            case TagKind::Sup:
            case TagKind::Size:
                break;
        }
    }

    std::string Finish() {
        if (wroteEscape_)
            Emit("0");
        return std::move(out_);
    }

private:
    void Emit(std::string_view code) {
        out_ += "\x1b[";
        out_ += code;
        out_ += 'm';
        wroteEscape_ = true;
    }

    void PushColor(std::string_view value) {
        std::optional<std::string> code = AnsiForegroundFor(value);
        colors_.push_back(code ? code : CurrentColor());
        if (code)
            Emit(*code);
    }

    void PopColor() {
        if (colors_.empty())
            return;
        std::optional<std::string> left = colors_.back();
        colors_.pop_back();
        std::optional<std::string> enclosing = CurrentColor();
        if (left == enclosing)
            return;
        Emit(enclosing ? *enclosing : "39");
    }

    std::optional<std::string> CurrentColor() const {
        return colors_.empty() ? std::nullopt : colors_.back();
    }

    void Nest(int& depth, bool closing, std::string_view on, std::string_view off) {
        if (!closing) {
            if (depth++ == 0)
                Emit(on);
        } else if (depth > 0 && --depth == 0) {
            Emit(off);
        }
    }

    std::string out_;
    std::vector<std::optional<std::string>> colors_;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
    bool wroteEscape_ = false;
};

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ScanRichText(
        text, [&](std::string_view run) { out += run; }, [](const RichTag&) {});
    return out;
}

std::string RichTextToAnsi(std::string_view text) {
    AnsiRenderer renderer;
    ScanRichText(
        text, [&](std::string_view run) { renderer.Text(run); },
        [&](const RichTag& tag) { renderer.Tag(tag); });
    return renderer.Finish();
}

}  // namespace engine
