#include "engine/ui/RichTextRuns.h"

#include <charconv>

#include "engine/log/RichTextTags.h"

namespace engine {
namespace {

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc() || end != value.data() + value.size() || size <= 0.0f) {
        return std::nullopt;
    }
    return size;
}

// The style stack while walking the text, and the runs made so far.
class RunBuilder {
public:
    void AddText(std::string_view text) {
        if (text.empty())
            return;
        const RichTextStyle style = CurrentStyle();
        if (!runs_.empty() && runs_.back().style == style) {
            runs_.back().text += text;
        } else {
            runs_.push_back({std::string(text), style});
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

    RichTextRuns Finish() { return std::move(runs_); }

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
        stack.push_back(value ? value : Top(stack));
    }

    template <class T>
    static std::optional<T> Top(const std::vector<std::optional<T>>& stack) {
        return stack.empty() ? std::nullopt : stack.back();
    }

    RichTextStyle CurrentStyle() const {
        return {bold_ > 0, italic_ > 0, superscript_ > 0, Top(colors_), Top(sizes_)};
    }

    RichTextRuns runs_;
    std::vector<std::optional<Color>> colors_;
    std::vector<std::optional<float>> sizes_;
    int bold_ = 0;
    int italic_ = 0;
    int superscript_ = 0;
};

}  // namespace

RichTextRuns ParseRichText(std::string_view text) {
    RunBuilder builder;
    ScanRichText(
        text, [&](std::string_view run) { builder.AddText(run); },
        [&](const RichTag& tag) { builder.Apply(tag); });
    return builder.Finish();
}

}  // namespace engine
