/*
 * Turns tagged text into styled runs in one pass: ScanRichText hands over plain pieces and tags,
 * and a RunBuilder keeps the open styles and writes the runs. Tags only change the builder's
 * state; a run is written when text arrives, with the style in force at that point. Finish must
 * come after the scan, because until then the vector may still hold runs of an earlier parse.
 */
#include "engine/ui/RichTextRuns.h"

#include <charconv>

#include "engine/log/RichTextTags.h"

namespace engine {
namespace {

// The whole value has to be consumed and be above zero: "24" gives 24, while "24px" stops at the p
// and "0" fails the last test, so both give nothing.
std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc() || end != value.data() + value.size() || size <= 0.0f) {
        return std::nullopt;
    }
    return size;
}

// The style stack while walking the text, and the runs made so far: the first `used_` of
// `runs_`, whose later entries are old runs kept for their storage.
class RunBuilder {
public:
    explicit RunBuilder(RichTextRuns& runs) : runs_(runs) {}

    void AddText(std::string_view text) {
        if (text.empty())
            return;
        // When a bold tag opens and closes with no text inside it, between "a" and "c", the depth
        // is back at 0 as "c" arrives, so it joins the earlier run as "ac".
        const RichTextStyle style = CurrentStyle();
        if (used_ > 0 && runs_[used_ - 1].style == style) {
            runs_[used_ - 1].text += text;
        } else if (used_ < runs_.size()) {
            runs_[used_].text.assign(text);
            runs_[used_].style = style;
            ++used_;
        } else {
            runs_.push_back({std::string(text), style});
            ++used_;
        }
    }

    void Apply(const RichTag& tag) {
        switch (tag.kind) {
            case RichTagKind::Bold:
                Nest(bold_, tag.closing);
                break;
            case RichTagKind::Italic:
                Nest(italic_, tag.closing);
                break;
            case RichTagKind::Superscript:
                Nest(superscript_, tag.closing);
                break;
            case RichTagKind::Color:
                Stack(colors_, tag.closing, ParseHexColor(tag.value));
                break;
            case RichTagKind::Size:
                Stack(sizes_, tag.closing, ParseSize(tag.value));
                break;
        }
    }

    void Finish() { runs_.resize(used_); }

private:
    static void Nest(int& depth, bool closing) {
        if (!closing) {
            ++depth;
        } else if (depth > 0) {
            --depth;
        }
    }

    // A value that does not parse repeats the enclosing one, so its closer restores that.
    template <class T>
    static void Stack(std::vector<std::optional<T>>& stack, bool closing, std::optional<T> value) {
        if (closing) {
            if (!stack.empty())
                stack.pop_back();
            return;
        }
        // With size 20 open, an unreadable size pushes 20 again; its closer pops that copy and
        // leaves 20 on top.
        stack.push_back(value ? value : Top(stack));
    }

    template <class T>
    static std::optional<T> Top(const std::vector<std::optional<T>>& stack) {
        return stack.empty() ? std::nullopt : stack.back();
    }

    RichTextStyle CurrentStyle() const {
        return {bold_ > 0, italic_ > 0, superscript_ > 0, Top(colors_), Top(sizes_)};
    }

    RichTextRuns& runs_;
    std::size_t used_ = 0;
    std::vector<std::optional<Color>> colors_;
    std::vector<std::optional<float>> sizes_;
    int bold_ = 0;
    int italic_ = 0;
    int superscript_ = 0;
};

}  // namespace

RichTextRuns ParseRichText(std::string_view text) {
    RichTextRuns runs;
    ParseRichText(text, runs);
    return runs;
}

// The text must not view into the strings of runs, since those are overwritten while it is being
// scanned.
void ParseRichText(std::string_view text, RichTextRuns& runs) {
    RunBuilder builder(runs);
    ScanRichText(
        text, [&](std::string_view run) { builder.AddText(run); },
        [&](const RichTag& tag) { builder.Apply(tag); });
    builder.Finish();
}

}  // namespace engine
