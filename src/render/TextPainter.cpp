/*
 * Lays out a label and draws it in two stages. Split cuts the runs at newlines into pieces
 * measured at their final pixel size, and Measure adds these up into line widths and heights.
 * Paint then walks both lists together, moving x by piece and top by line. The piece list, the
 * line list and the outline settings are members that Paint refills at the start of a call, so the
 * helpers depend on that order.
 */
#include "render/TextPainter.h"

#include <algorithm>
#include <cfloat>

namespace render {
namespace {

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

// Relies on the alignment values running row by row, three to a row: 5 gives 5 % 3 = 2, Right, and
// 5 / 3 = 1, Middle.
Horizontal HorizontalOf(engine::TextAlignment alignment) {
    return static_cast<Horizontal>(static_cast<int>(alignment) % 3);
}

Vertical VerticalOf(engine::TextAlignment alignment) {
    return static_cast<Vertical>(static_cast<int>(alignment) / 3);
}

// A third of 0, 1 or 2 puts none, half or all of the spare room before the content: start 10, room
// 100 and used 40 give 10, 40 or 70. Content larger than the room makes the spare negative, so
// centred text spills over equally on both sides.
float Place(float start, float room, float used, int third) {
    return start + (room - used) * 0.5f * static_cast<float>(third);
}

ImU32 Packed(const engine::Color& color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a * alpha));
}

}  // namespace

void TextPainter::Paint(ImDrawList& drawList, const engine::Text& text, ImVec2 min, ImVec2 max,
                        float pixelScale, float alpha) {
    Split(text, pixelScale);
    outline_ = text.outlineWidth * pixelScale;
    outlineColor_ = text.outlineColor;
    if (pieces_.empty()) {
        return;
    }
    Measure();
    float blockHeight = 0.0f;
    for (const Line& line : lines_) {
        blockHeight += line.height;
    }
    const int vertical = static_cast<int>(VerticalOf(text.alignment));
    const int horizontal = static_cast<int>(HorizontalOf(text.alignment));
    float top = Place(min.y, max.y - min.y, blockHeight, vertical);
    // Pieces are stored in line order, so one index carried across the lines visits them all
    // without searching.
    std::size_t next = 0;
    for (std::size_t lineIndex = 0; lineIndex < lines_.size(); ++lineIndex) {
        const Line& line = lines_[lineIndex];
        float x = Place(min.x, max.x - min.x, line.width, horizontal);
        for (; next < pieces_.size() && pieces_[next].line == static_cast<int>(lineIndex); ++next) {
            const Piece& piece = pieces_[next];
            // Pieces share the line's top edge, so a smaller one already sits high; a superscript
            // goes up a further tenth of the line height, 4 pixels for a line of 40.
            const float raise = piece.superscript ? line.height * kSuperscriptRaise : 0.0f;
            if (outline_ > 0.0f) {
                DrawOutline(drawList, piece, ImVec2(x, top - raise), alpha);
            } else {
                Draw(drawList, piece, ImVec2(x, top - raise), alpha);
            }
            x += piece.width;
        }
        top += line.height;
    }
}

// A run does not start a line by itself, so differently styled runs continue side by side until a
// newline. The first line exists up front because AddPiece files its piece under the last one.
void TextPainter::Split(const engine::Text& text, float pixelScale) {
    pieces_.clear();
    lines_.assign(1, Line{});
    for (const engine::RichTextRun& run : text.runs()) {
        std::string_view rest = run.text;
        for (std::size_t newline = rest.find('\n'); newline != std::string_view::npos;
             newline = rest.find('\n')) {
            AddPiece(rest.substr(0, newline), run, text, pixelScale);
            lines_.push_back(Line{});
            rest.remove_prefix(newline + 1);
        }
        AddPiece(rest, run, text, pixelScale);
    }
}

void TextPainter::AddPiece(std::string_view text, const engine::RichTextRun& run,
                           const engine::Text& label, float pixelScale) {
    if (text.empty()) {
        return;
    }
    Piece piece;
    // A view and not a copy: the label's text has to stay unchanged until the drawing is done.
    piece.text = text;
    piece.superscript = run.style.superscript;
    // The scale is applied before measuring, so widths are in screen pixels. Font size 20 at scale
    // 2 gives 40, or 24 for a superscript, which Measure divides by 0.6 to get 40 back.
    const float size = run.style.size.value_or(static_cast<float>(label.fontSize)) * pixelScale;
    piece.size = piece.superscript ? size * kSuperscriptScale : size;
    piece.color = run.style.color.value_or(label.color);
    piece.width =
        font_->CalcTextSizeA(piece.size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    piece.line = static_cast<int>(lines_.size()) - 1;
    pieces_.push_back(piece);
}

void TextPainter::Measure() {
    for (const Piece& piece : pieces_) {
        Line& line = lines_[static_cast<std::size_t>(piece.line)];
        line.width += piece.width;
        // A superscript does not make its line taller.
        const float height = piece.superscript ? piece.size / kSuperscriptScale : piece.size;
        line.height = std::max(line.height, height);
    }
}

void TextPainter::Draw(ImDrawList& drawList, const Piece& piece, ImVec2 at, float alpha) const {
    const char* begin = piece.text.data();
    const char* end = begin + piece.text.size();
    // The shadow grows with the glyphs, 2 pixels at size 40, but stays at least one pixel so that
    // small text keeps it. It is drawn first to lie under the text, and takes the text's own alpha
    // so both fade together.
    const float shadow = std::max(1.0f, piece.size * 0.05f);
    drawList.AddText(font_, piece.size, ImVec2(at.x + shadow, at.y + shadow),
                     Packed({0.0f, 0.0f, 0.0f, 0.55f}, piece.color.a * alpha), begin, end);
    drawList.AddText(font_, piece.size, at, Packed(piece.color, alpha), begin, end);
}

// The glyphs stamped in the outline colour at eight points around their place, then on top.
void TextPainter::DrawOutline(ImDrawList& drawList, const Piece& piece, ImVec2 at,
                              float alpha) const {
    const char* begin = piece.text.data();
    const char* end = begin + piece.text.size();
    const ImU32 rim = Packed(outlineColor_, piece.color.a * alpha);
    const float w = std::max(1.0f, outline_);
    // 0.7071 is about 1/√2, which keeps the diagonal stamps at distance w from the centre like the
    // straight ones.
    const float d = w * 0.7071f;
    const ImVec2 offsets[] = {{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w},
                              {d, d},    {-d, d},    {d, -d},   {-d, -d}};
    for (const ImVec2& offset : offsets) {
        drawList.AddText(font_, piece.size, ImVec2(at.x + offset.x, at.y + offset.y), rim, begin,
                         end);
    }
    drawList.AddText(font_, piece.size, at, Packed(piece.color, alpha), begin, end);
}

}  // namespace render
