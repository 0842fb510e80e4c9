#pragma once
// Paints a rich-text label's ready runs in a screen rectangle: each run in its own colour and
// size, <sup> runs smaller and raised (the degree sign of "45<sup>o</sup>"), lines split at
// '\n', the block placed by the label's alignment, with a soft drop shadow for a game look.
//
// The piece and line lists are kept between calls, so painting allocates nothing once warm.

#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/Text.h"

namespace render {

class TextPainter {
public:
    static constexpr float kSuperscriptScale = 0.6f;
    static constexpr float kSuperscriptRaise = 0.1f;  // of the line's size

    explicit TextPainter(ImFont* font) : font_(font) {}

    // min/max: the label's rect in pixels, origin at the top left. pixelScale turns canvas
    // pixels into screen pixels; alpha multiplies every colour.
    void Paint(ImDrawList& drawList, const engine::Text& text, ImVec2 min, ImVec2 max,
               float pixelScale, float alpha);

private:
    struct Piece {
        std::string_view text;
        float size = 0.0f;
        engine::Color color;
        bool superscript = false;
        float width = 0.0f;
        int line = 0;
    };
    struct Line {
        float width = 0.0f;
        float height = 0.0f;
    };

    void Split(const engine::Text& text, float pixelScale);
    void AddPiece(std::string_view text, const engine::RichTextRun& run, const engine::Text& label,
                  float pixelScale);
    void Measure();
    void Draw(ImDrawList& drawList, const Piece& piece, ImVec2 at, float alpha) const;
    void DrawOutline(ImDrawList& drawList, const Piece& piece, ImVec2 at, float alpha) const;

    ImFont* font_;
    float outline_ = 0.0f;  // of the label being painted, in screen pixels
    engine::Color outlineColor_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
};

}  // namespace render
