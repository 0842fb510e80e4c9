#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    runs_ = ParseRichText(text_);
}

std::string Text::PlainText() const {
    std::string plain;
    for (const RichTextRun& run : runs_) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
