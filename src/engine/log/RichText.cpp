/*
 * Renders rich text either as plain text or with ANSI escape codes. Both public functions give
 * ScanRichText two callbacks, one for runs of text and one for tags, and differ in what those do.
 * Stripping ignores the tags, while AnsiRenderer turns them into colour and style changes and
 * remembers the nesting so that a closer can restore the outer style.
 */
#include "engine/log/RichText.h"

#include "engine/log/RichTextTags.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// "38;2;R;G;B" for #RRGGBB or #RRGGBBAA; nullopt for anything else (named colours included).
std::optional<std::string> AnsiForegroundFor(std::string_view value) {
    const std::optional<Color> color = ParseHexColor(value);
    if (!color) {
        return std::nullopt;
    }
    std::string code = "38;2";
    for (float channel : {color->r, color->g, color->b}) {
        // Reverses the division by 255 in ParseHexColor. Rounding keeps a small float error from
        // lowering a channel: #ff8800 gives 38;2;255;136;0.
        code += ';' + std::to_string(static_cast<int>(std::lround(channel * 255.0f)));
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
            case RichTagKind::Color:
                tag.closing ? PopColor() : PushColor(tag.value);
                break;
            case RichTagKind::Bold:
                Nest(boldDepth_, tag.closing, "1", "22");
                break;
            case RichTagKind::Italic:
                Nest(italicDepth_, tag.closing, "3", "23");
                break;
            case RichTagKind::Superscript:
            case RichTagKind::Size:
                break;
        }
    }

    std::string Finish() {
        // Text that caused no escape gets no reset either, so it comes out without any codes. The
        // output is moved out, so a renderer serves one text.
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
        // A value that is not hex still pushes an entry, a copy of the enclosing colour. Its
        // closer then pops that copy and not the outer colour.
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
        // Nothing changes on screen when both are equal, as after a non-hex colour inside #ff0000,
        // so no escape is written.
        if (left == enclosing)
            return;
        // Code 39 selects the terminal's default foreground, for when no enclosing colour is left.
        Emit(enclosing ? *enclosing : "39");
    }

    std::optional<std::string> CurrentColor() const {
        return colors_.empty() ? std::nullopt : colors_.back();
    }

    // Only the outermost pair writes codes: for two nested bold pairs the depth goes 1, 2, 1, 0,
    // and "1" and "22" are each written once. A closer at depth 0 is ignored, so the depth never
    // goes negative.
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
