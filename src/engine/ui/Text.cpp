#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_) {
        return;  // the same label again, as a value shown every frame mostly is
    }
    text_ = std::move(text);
    ParseRichText(text_, runs_);
}

std::string Text::PlainText() const {
    std::string plain;
    for (const RichTextRun& run : runs_) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
