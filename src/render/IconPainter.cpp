/*
 * Paints small icons from ImGui draw list shapes, picked by name from a fixed table. Paint strips
 * the greying suffix, looks up the rest, centres a square in the given rect and passes it as an
 * IconFrame to the matching function. Those functions give positions and sizes as fractions of the
 * square's side and take every colour from Ink, so scaling, tint, fading and greying are settled
 * in one place. Shapes are appended back to front: later ones cover earlier ones.
 */
#include "render/IconPainter.h"

#include <algorithm>

namespace render {
namespace {

constexpr std::string_view kOffSuffix = "-off";
constexpr float kOffGrey = 0.6f;

// A square of side `side` at `origin` (top left), addressed in unit coordinates, y down.
struct IconFrame {
    ImVec2 origin;
    float side;
    engine::Color tint;
    float alpha;
    bool off;

    // With origin (10, 20) and side 40, At(0.5, 0.25) gives (30, 30).
    ImVec2 At(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
    float Length(float unit) const { return unit * side; }
    // Greying averages the channels and darkens the result before the tint is applied, so a greyed
    // icon still takes on the tint. The coin's face (1.0, 0.80, 0.15) averages 0.65 and becomes
    // 0.39 in each channel under a white tint.
    ImU32 Ink(float r, float g, float b, float a = 1.0f) const {
        if (off) {
            const float grey = (r + g + b) / 3.0f * kOffGrey;
            r = g = b = grey;
        }
        return ImGui::ColorConvertFloat4ToU32(
            ImVec4(r * tint.r, g * tint.g, b * tint.b, a * tint.a * alpha));
    }
};

void Coin(ImDrawList& draw, const IconFrame& f) {
    draw.AddCircleFilled(f.At(0.5f, 0.5f), f.Length(0.48f), f.Ink(0.72f, 0.50f, 0.05f));
    draw.AddCircleFilled(f.At(0.5f, 0.5f), f.Length(0.40f), f.Ink(1.0f, 0.80f, 0.15f));
    // Zero segments lets ImGui choose the count from the radius. The stroke is centred on the
    // radius, so the ring covers 0.245 to 0.315 of the side.
    draw.AddCircle(f.At(0.5f, 0.5f), f.Length(0.28f), f.Ink(0.80f, 0.56f, 0.05f), 0,
                   f.Length(0.07f));
    draw.AddCircleFilled(f.At(0.38f, 0.36f), f.Length(0.07f), f.Ink(1.0f, 0.96f, 0.75f));
}

void Bomb(ImDrawList& draw, const IconFrame& f) {
    draw.AddCircleFilled(f.At(0.45f, 0.58f), f.Length(0.38f), f.Ink(0.12f, 0.12f, 0.14f));
    draw.AddCircleFilled(f.At(0.33f, 0.46f), f.Length(0.09f), f.Ink(0.45f, 0.45f, 0.50f));
    draw.AddRectFilled(f.At(0.60f, 0.16f), f.At(0.76f, 0.30f), f.Ink(0.30f, 0.30f, 0.34f));
    // The fuse starts at the middle of the cap's top edge, x = (0.60 + 0.76) / 2 = 0.68, and the
    // spark is centred on its far end, so these three shapes have to move together.
    draw.AddBezierQuadratic(f.At(0.68f, 0.16f), f.At(0.74f, 0.02f), f.At(0.88f, 0.08f),
                            f.Ink(0.80f, 0.65f, 0.40f), f.Length(0.05f));
    draw.AddCircleFilled(f.At(0.88f, 0.08f), f.Length(0.08f), f.Ink(1.0f, 0.55f, 0.10f));
}

void Hammer(ImDrawList& draw, const IconFrame& f) {
    // The handle starts at 0.30, above the head's lower edge at 0.36, and is drawn first, so the
    // head hides the joint.
    draw.AddQuadFilled(f.At(0.42f, 0.30f), f.At(0.56f, 0.30f), f.At(0.58f, 0.96f),
                       f.At(0.40f, 0.96f), f.Ink(0.60f, 0.38f, 0.18f));
    draw.AddRectFilled(f.At(0.10f, 0.08f), f.At(0.90f, 0.36f), f.Ink(0.55f, 0.58f, 0.64f),
                       f.Length(0.05f));
    draw.AddRectFilled(f.At(0.10f, 0.08f), f.At(0.90f, 0.15f), f.Ink(0.80f, 0.83f, 0.88f),
                       f.Length(0.05f));
}

// An archer: head, shoulders and a bow beside them.
void Army(ImDrawList& draw, const IconFrame& f) {
    const ImU32 body = f.Ink(0.95f, 0.95f, 1.0f);
    draw.AddCircleFilled(f.At(0.40f, 0.24f), f.Length(0.16f), body);
    draw.AddRectFilled(f.At(0.14f, 0.46f), f.At(0.66f, 0.98f), body, f.Length(0.18f),
                       ImDrawFlags_RoundCornersTop);
    // The control point lies outside the square, but the curve goes only half way towards it: its
    // rightmost point is at x = 0.93, or 0.97 with half the stroke.
    draw.AddBezierQuadratic(f.At(0.78f, 0.10f), f.At(1.08f, 0.50f), f.At(0.78f, 0.90f),
                            f.Ink(0.85f, 0.60f, 0.30f), f.Length(0.08f));
    draw.AddLine(f.At(0.78f, 0.10f), f.At(0.78f, 0.90f), f.Ink(1.0f, 1.0f, 1.0f, 0.8f),
                 f.Length(0.03f));
}

// A shield with a cross: health and a sturdier archer.
void Gear(ImDrawList& draw, const IconFrame& f) {
    const ImVec2 outline[] = {f.At(0.10f, 0.08f), f.At(0.90f, 0.08f), f.At(0.90f, 0.45f),
                              f.At(0.72f, 0.78f), f.At(0.50f, 0.96f), f.At(0.28f, 0.78f),
                              f.At(0.10f, 0.45f)};
    // AddConvexPolyFilled needs a convex outline, and clockwise points for its smoothed edge; the
    // 7 must match the length of the array.
    draw.AddConvexPolyFilled(outline, 7, f.Ink(0.85f, 0.88f, 0.95f));
    const ImVec2 inner[] = {f.At(0.18f, 0.15f), f.At(0.82f, 0.15f), f.At(0.82f, 0.44f),
                            f.At(0.67f, 0.72f), f.At(0.50f, 0.87f), f.At(0.33f, 0.72f),
                            f.At(0.18f, 0.44f)};
    draw.AddConvexPolyFilled(inner, 7, f.Ink(0.80f, 0.20f, 0.18f));
    const ImU32 cross = f.Ink(1.0f, 1.0f, 1.0f);
    draw.AddRectFilled(f.At(0.44f, 0.24f), f.At(0.56f, 0.72f), cross);
    draw.AddRectFilled(f.At(0.28f, 0.36f), f.At(0.72f, 0.48f), cross);
}

// A tower with battlements and a gate.
void Castle(ImDrawList& draw, const IconFrame& f) {
    const ImU32 stone = f.Ink(0.80f, 0.78f, 0.72f);
    draw.AddRectFilled(f.At(0.16f, 0.30f), f.At(0.84f, 0.98f), stone);
    // Each battlement is 0.14 wide with gaps of 0.13, so the last ends at 0.84, flush with the
    // wall. They reach down to 0.32, past the wall's top at 0.30, so no seam shows.
    for (float x : {0.16f, 0.43f, 0.70f}) {
        draw.AddRectFilled(f.At(x, 0.10f), f.At(x + 0.14f, 0.32f), stone);
    }
    draw.AddRectFilled(f.At(0.38f, 0.62f), f.At(0.62f, 0.98f), f.Ink(0.30f, 0.22f, 0.16f),
                       f.Length(0.12f), ImDrawFlags_RoundCornersTop);
    draw.AddRectFilled(f.At(0.26f, 0.42f), f.At(0.34f, 0.54f), f.Ink(0.25f, 0.25f, 0.30f));
    draw.AddRectFilled(f.At(0.66f, 0.42f), f.At(0.74f, 0.54f), f.Ink(0.25f, 0.25f, 0.30f));
}

using IconFunction = void (*)(ImDrawList&, const IconFrame&);

struct NamedIcon {
    std::string_view name;
    IconFunction paint;
};

constexpr NamedIcon kIcons[] = {
    {"coin", Coin},         {"bomb", Bomb},         {"hammer", Hammer},
    {"upgrade-army", Army}, {"upgrade-gear", Gear}, {"upgrade-castle", Castle},
};

}  // namespace

bool IconPainter::Paint(ImDrawList& draw, std::string_view sprite, ImVec2 min, ImVec2 max,
                        const engine::Color& tint, float alpha) {
    // The name must be longer than the suffix, so a bare "-off" is not taken for a greyed icon
    // with no name. "coin-off" becomes "coin".
    const bool off = sprite.size() > kOffSuffix.size() && sprite.ends_with(kOffSuffix);
    const std::string_view name =
        off ? sprite.substr(0, sprite.size() - kOffSuffix.size()) : sprite;
    for (const NamedIcon& icon : kIcons) {
        if (icon.name != name) {
            continue;
        }
        // The shorter side sets the square and the spare length is split evenly. A rect from (10,
        // 0) to (70, 40) gives side 40 and origin (20, 0), leaving 10 free on the left and right.
        const float side = std::min(max.x - min.x, max.y - min.y);
        const ImVec2 origin((min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f);
        icon.paint(draw, IconFrame{origin, side, tint, alpha, off});
        return true;
    }
    return false;
}

}  // namespace render
