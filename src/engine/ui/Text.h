#pragma once
// A rich-text label drawn in its element's rect.
//
// The text is parsed into runs when it is set, so the renderer reads ready runs every frame
// and nothing is parsed per frame. Setting the text it has changes nothing; a new text is
// parsed into the old runs' storage, so a label that shows a number each frame allocates
// nothing once warm.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextRuns.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Graphic {
public:
    int fontSize = 14;  // canvas pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    // A dark rim around every glyph, in canvas pixels (0 for none, the usual drop shadow):
    // for labels over the sky or the world, whose background can be as light as the text.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.9f};

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const RichTextRuns& runs() const { return runs_; }
    // The text without its tags.
    std::string PlainText() const;

private:
    std::string text_;
    RichTextRuns runs_;
};

}  // namespace engine
