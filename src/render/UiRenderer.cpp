#include "render/UiRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/IconPainter.h"

namespace render {
namespace {

constexpr engine::Color kTrack{0.0f, 0.0f, 0.0f, 0.4f};
constexpr float kDisabledGrey = 0.55f;
constexpr ImU32 kNoticeBand = IM_COL32(150, 24, 24, 235);
constexpr engine::Color kHighlight{1.0f, 0.86f, 0.25f, 1.0f};
constexpr float kHighlightWidth = 4.0f;  // canvas pixels
constexpr float kHighlightGap = 5.0f;    // between the button's edge and the ring

// A rounded rectangle as ImGui's AddRectFilled draws it, with the same anti-aliased rim, cut
// into pieces that the software renderer fills fast. ImGui fans the whole outline from its
// first point, dozens of long slivers across the shape, and llvmpipe shades every 4x4 block
// that a triangle's edge crosses. Here each rounded corner is a short fan about its circle's
// centre, five quads lie between those centres, and the rim is a strip along the outline,
// transparent outside.
class RoundedFill {
public:
    RoundedFill(ImDrawList& draw, ImVec2 min, ImVec2 max, float rounding, ImDrawFlags corners)
        : draw_(draw) {
        const bool fullWidth =
            (corners & ImDrawFlags_RoundCornersTop) == ImDrawFlags_RoundCornersTop ||
            (corners & ImDrawFlags_RoundCornersBottom) == ImDrawFlags_RoundCornersBottom;
        const bool fullHeight =
            (corners & ImDrawFlags_RoundCornersLeft) == ImDrawFlags_RoundCornersLeft ||
            (corners & ImDrawFlags_RoundCornersRight) == ImDrawFlags_RoundCornersRight;
        rounding = std::min(rounding, (max.x - min.x) * (fullWidth ? 0.5f : 1.0f) - 1.0f);
        rounding_ = std::min(rounding, (max.y - min.y) * (fullHeight ? 0.5f : 1.0f) - 1.0f);
        const float r = rounding_;
        corners_[0] = {ImVec2(min.x + r, min.y + r), ImVec2(min.x, min.y), kPi,
                       (corners & ImDrawFlags_RoundCornersTopLeft) != 0};
        corners_[1] = {ImVec2(max.x - r, min.y + r), ImVec2(max.x, min.y), kPi * 1.5f,
                       (corners & ImDrawFlags_RoundCornersTopRight) != 0};
        corners_[2] = {ImVec2(max.x - r, max.y - r), ImVec2(max.x, max.y), 0.0f,
                       (corners & ImDrawFlags_RoundCornersBottomRight) != 0};
        corners_[3] = {ImVec2(min.x + r, max.y - r), ImVec2(min.x, max.y), kPi * 0.5f,
                       (corners & ImDrawFlags_RoundCornersBottomLeft) != 0};
    }

    void Fill(ImU32 color) {
        if (rounding_ < 0.5f) {
            draw_.AddRectFilled(corners_[0].square, corners_[2].square, color);
            return;
        }
        Outline();
        const bool rim = (draw_.Flags & ImDrawListFlags_AntiAliasedFill) != 0;
        const int points = count_;
        const int vertices = points * (rim ? 2 : 1) + 4;
        int indices = 5 * 6 + (rim ? points * 6 : 0);
        for (const Corner& corner : corners_) {
            indices += corner.round ? segments_ * 3 : 0;
        }
        draw_.PrimReserve(indices, vertices);
        const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
        const ImU32 clear = color & ~IM_COL32_A_MASK;
        const auto base = static_cast<ImDrawIdx>(draw_._VtxCurrentIdx);
        // Inner points first, then the rim's outer points, then the corners' centres.
        for (int i = 0; i < points; ++i) {
            draw_.PrimWriteVtx(rim ? Offset(i, -0.5f) : points_[i], uv, color);
        }
        if (rim) {
            for (int i = 0; i < points; ++i) {
                draw_.PrimWriteVtx(Offset(i, 0.5f), uv, clear);
            }
        }
        for (const Corner& corner : corners_) {
            draw_.PrimWriteVtx(corner.centre, uv, color);
        }
        const auto inner = [&](int i) { return static_cast<ImDrawIdx>(base + i); };
        const auto centre = [&](int k) {
            // A square corner's centre is its own point.
            return corners_[k].round ? static_cast<ImDrawIdx>(base + points * (rim ? 2 : 1) + k)
                                     : inner(first_[k]);
        };
        for (int k = 0; k < 4; ++k) {
            for (int j = 0; corners_[k].round && j < segments_; ++j) {
                Triangle(centre(k), inner(first_[k] + j), inner(first_[k] + j + 1));
            }
        }
        const auto last = [&](int k) {
            return inner(first_[k] + (corners_[k].round ? segments_ : 0));
        };
        Quad(last(0), inner(first_[1]), centre(1), centre(0));  // along the top
        Quad(centre(0), centre(1), centre(2), centre(3));       // the middle
        Quad(inner(first_[0]), centre(0), centre(3), last(3));  // along the left
        Quad(centre(1), last(1), inner(first_[2]), centre(2));  // along the right
        Quad(centre(3), centre(2), last(2), inner(first_[3]));  // along the bottom
        for (int i = 0; rim && i < points; ++i) {
            const int next = (i + 1) % points;
            Quad(inner(i), inner(next), static_cast<ImDrawIdx>(base + points + next),
                 static_cast<ImDrawIdx>(base + points + i));
        }
    }

private:
    static constexpr float kPi = 3.14159265f;
    static constexpr int kMostSegments = 12;
    static constexpr float kArcError = 0.3f;  // pixels between an arc and its segments

    struct Corner {
        ImVec2 centre;
        ImVec2 square;  // where the corner would be without rounding
        float startAngle = 0.0f;
        bool round = false;
    };

    // The outline clockwise on the screen from the top left corner's left end.
    void Outline() {
        // A quarter of the segments whose chords keep within kArcError of the circle.
        const float step = std::acos(std::max(0.0f, 1.0f - kArcError / rounding_));
        const int circle = static_cast<int>(std::ceil(kPi / std::max(step, 0.01f)));
        segments_ = std::clamp((circle + 3) / 4, 2, kMostSegments);
        count_ = 0;
        for (int k = 0; k < 4; ++k) {
            const Corner& corner = corners_[k];
            first_[k] = count_;
            if (!corner.round) {
                points_[count_++] = corner.square;
                continue;
            }
            for (int j = 0; j <= segments_; ++j) {
                const float angle = corner.startAngle + kPi * 0.5f * static_cast<float>(j) /
                                                            static_cast<float>(segments_);
                points_[count_++] = ImVec2(corner.centre.x + std::cos(angle) * rounding_,
                                           corner.centre.y + std::sin(angle) * rounding_);
            }
        }
    }

    // A point moved along its outward normal, as ImGui places its rim: the normals of its
    // two edges averaged and lengthened so that both edges move by `distance`.
    ImVec2 Offset(int i, float distance) const {
        const ImVec2 previous = points_[(i + count_ - 1) % count_];
        const ImVec2 here = points_[i];
        const ImVec2 next = points_[(i + 1) % count_];
        const ImVec2 a = Normal(previous, here);
        const ImVec2 b = Normal(here, next);
        ImVec2 normal((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        const float lengthSquared = normal.x * normal.x + normal.y * normal.y;
        if (lengthSquared > 1e-6f) {
            const float scale = std::min(1.0f / lengthSquared, 100.0f);
            normal = ImVec2(normal.x * scale, normal.y * scale);
        }
        return ImVec2(here.x + normal.x * distance, here.y + normal.y * distance);
    }

    static ImVec2 Normal(ImVec2 from, ImVec2 to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        return length > 0.0f ? ImVec2(dy / length, -dx / length) : ImVec2(0.0f, 0.0f);
    }

    void Triangle(ImDrawIdx a, ImDrawIdx b, ImDrawIdx c) {
        draw_.PrimWriteIdx(a);
        draw_.PrimWriteIdx(b);
        draw_.PrimWriteIdx(c);
    }
    void Quad(ImDrawIdx a, ImDrawIdx b, ImDrawIdx c, ImDrawIdx d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    ImDrawList& draw_;
    float rounding_ = 0.0f;
    Corner corners_[4];
    int segments_ = 0;
    int first_[4] = {};
    int count_ = 0;
    ImVec2 points_[4 * (kMostSegments + 1)];
};

void FillRounded(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding,
                 ImDrawFlags corners = ImDrawFlags_RoundCornersAll) {
    RoundedFill(draw, min, max, rounding, corners).Fill(color);
}

ImU32 Packed(const engine::Color& color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a * alpha));
}

engine::Color Scaled(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Halfway to grey, for a button that cannot be pressed now.
engine::Color Greyed(const engine::Color& color) {
    const float grey = (color.r + color.g + color.b) / 3.0f * kDisabledGrey;
    return {(color.r + grey) * 0.5f, (color.g + grey) * 0.5f, (color.b + grey) * 0.5f,
            color.a * 0.8f};
}

}  // namespace

UiRenderer::UiRenderer() : text_(layer_.font()) {}

std::optional<UiCover> UiRenderer::Gather(const engine::SceneHost& host, int width, int height) {
    SortCanvases(host);
    drawn_.clear();
    for (engine::Canvas* canvas : canvases_) {
        for (const engine::CanvasElement& element : canvas->CollectElements()) {
            if (element.state.drawn && element.state.alpha > 0.0f) {
                drawn_.push_back({canvas, &element});
            }
        }
    }
    coverEnd_ = 0;
    for (std::size_t i = drawn_.size(); i > 0; --i) {
        if (std::optional<UiCover> cover = CoverOf(drawn_[i - 1], width, height)) {
            coverEnd_ = i;
            return cover;
        }
    }
    return std::nullopt;
}

std::optional<UiCover> UiRenderer::CoverOf(const Drawn& drawn, int width, int height) const {
    const engine::GameObject& object = drawn.element->transform->gameObject();
    const auto* image = object.GetComponent<engine::Image>();
    if (image == nullptr || !image->enabled() || !image->sprite.empty() ||
        image->fillMethod != engine::ImageFillMethod::None ||
        image->color.a * drawn.element->state.alpha < kCoverAlpha ||
        object.GetComponent<engine::Button>() != nullptr ||
        object.GetComponent<engine::Text>() != nullptr) {
        return std::nullopt;
    }
    const engine::Rect screen = drawn.canvas->CanvasToScreen(drawn.element->rect);
    constexpr float kSlack = 0.5f;  // pixels: a rect laid out to the screen's edges, in floats
    if (screen.x > kSlack || screen.y > kSlack ||
        screen.x + screen.width < static_cast<float>(width) - kSlack ||
        screen.y + screen.height < static_cast<float>(height) - kSlack) {
        return std::nullopt;
    }
    return UiCover{drawn.element->transform, Packed(image->color, drawn.element->state.alpha),
                   width, height};
}

void UiRenderer::DrawThroughCover(int width, int height, float deltaSeconds) {
    layer_.BeginFrame(width, height, deltaSeconds);
    DrawElements(0, coverEnd_ > 0 ? coverEnd_ : drawn_.size(), height);
    layer_.EndFrame();
}

void UiRenderer::DrawAboveCover(int width, int height, float deltaSeconds, std::string_view notice,
                                unsigned underlay) {
    layer_.BeginFrame(width, height, deltaSeconds);
    if (underlay != 0) {
        // The texture's rows run from the bottom up, ImGui's from the top down.
        layer_.drawList().AddImage(
            reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(underlay)), ImVec2(0.0f, 0.0f),
            ImVec2(static_cast<float>(width), static_cast<float>(height)), ImVec2(0.0f, 1.0f),
            ImVec2(1.0f, 0.0f));
    }
    DrawElements(coverEnd_, drawn_.size(), height);
    if (!notice.empty()) {
        DrawNotice(notice, width, height);
    }
    layer_.EndFrame();
}

void UiRenderer::SortCanvases(const engine::SceneHost& host) {
    canvases_.clear();
    for (engine::Canvas* canvas : engine::Canvas::enabledCanvases()) {
        if (canvas->gameObject().host() == &host) {
            canvases_.push_back(canvas);
        }
    }
    // Stable: among equal orders the canvas enabled later draws on top, as it takes clicks.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
}

void UiRenderer::DrawElements(std::size_t from, std::size_t to, int height) {
    for (std::size_t i = from; i < to; ++i) {
        DrawElement(*drawn_[i].canvas, *drawn_[i].element, height);
    }
}

void UiRenderer::DrawElement(const engine::Canvas& canvas, const engine::CanvasElement& element,
                             int height) {
    const engine::Rect screen = canvas.CanvasToScreen(element.rect);
    // The UI model's y goes up from the bottom; ImGui's goes down from the top.
    const ImVec2 min(screen.x, static_cast<float>(height) - (screen.y + screen.height));
    const ImVec2 max(screen.x + screen.width, static_cast<float>(height) - screen.y);
    const engine::GameObject& object = element.transform->gameObject();
    const float scale = canvas.scaleFactor();
    const auto* button = object.GetComponent<engine::Button>();
    if (const auto* image = object.GetComponent<engine::Image>();
        image != nullptr && image->enabled()) {
        DrawImage(*image, button != nullptr && button->enabled() ? button : nullptr, min, max,
                  element.state.alpha, scale);
    }
    if (const auto* text = object.GetComponent<engine::Text>();
        text != nullptr && text->enabled()) {
        text_.Paint(layer_.drawList(), *text, min, max, scale, element.state.alpha);
    }
    if (button != nullptr && button->enabled() && button->highlighted()) {
        DrawHighlight(min, max, element.state.alpha, scale);
    }
}

// A bright ring just outside the button the menu keys would press.
void UiRenderer::DrawHighlight(ImVec2 min, ImVec2 max, float alpha, float pixelScale) {
    const float gap = kHighlightGap * pixelScale;
    const ImVec2 outerMin(min.x - gap, min.y - gap);
    const ImVec2 outerMax(max.x + gap, max.y + gap);
    const float rounding = std::min(outerMax.y - outerMin.y, outerMax.x - outerMin.x) * 0.25f;
    layer_.drawList().AddRect(outerMin, outerMax, Packed(kHighlight, alpha), rounding, 0,
                              kHighlightWidth * pixelScale);
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::Button* button, ImVec2 min,
                           ImVec2 max, float alpha, float pixelScale) {
    ImDrawList& draw = layer_.drawList();
    const float height = max.y - min.y;
    if (image.fillMethod == engine::ImageFillMethod::Horizontal) {
        const float rounding = height * 0.5f;
        FillRounded(draw, min, max, Packed(kTrack, alpha), rounding);
        const float filled = (max.x - min.x) * image.fillAmount();
        if (filled > 0.5f) {
            FillRounded(draw, min, ImVec2(min.x + filled, max.y), Packed(image.color, alpha),
                        std::min(rounding, filled * 0.5f));
        }
        return;
    }
    if (button == nullptr) {
        if (!IconPainter::Paint(draw, image.sprite, min, max, image.color, alpha)) {
            draw.AddRectFilled(min, max, Packed(image.color, alpha));
        }
        return;
    }
    const engine::Color face = button->IsInteractable() ? image.color : Greyed(image.color);
    const float rounding = std::min(height, max.x - min.x) * 0.25f;
    const float lip = 4.0f * pixelScale;
    DrawLip(min, max, lip, rounding, Packed(Scaled(face, 0.6f), alpha), face.a * alpha >= 1.0f);
    FillRounded(draw, min, max, Packed(face, alpha), rounding);
}

void UiRenderer::DrawLip(ImVec2 min, ImVec2 max, float lip, float rounding, ImU32 color,
                         bool faceOpaque) {
    ImDrawList& draw = layer_.drawList();
    // The lip is the face's shape moved down. An opaque face hides all of it but the band
    // below its straight sides, so only that band is filled: the software renderer pays for
    // every pixel and every triangle.
    const float top = max.y - rounding;
    if (faceOpaque && lip >= 1.0f && top > min.y + lip) {
        FillRounded(draw, ImVec2(min.x, top), ImVec2(max.x, max.y + lip), color, rounding,
                    ImDrawFlags_RoundCornersBottom);
        return;
    }
    FillRounded(draw, ImVec2(min.x, min.y + lip), ImVec2(max.x, max.y + lip), color, rounding);
}

// White text on a red band along the top, wrapped to the window's width.
void UiRenderer::DrawNotice(std::string_view text, int width, int height) {
    ImDrawList& draw = layer_.drawList();
    const float size = std::max(14.0f, static_cast<float>(height) / 30.0f);
    const float margin = size * 0.5f;
    const float wrap = std::max(size, static_cast<float>(width) - 2.0f * margin);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 extent = layer_.font()->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    draw.AddRectFilled(ImVec2(0.0f, 0.0f),
                       ImVec2(static_cast<float>(width), extent.y + 2.0f * margin), kNoticeBand);
    draw.AddText(layer_.font(), size, ImVec2(margin, margin), IM_COL32_WHITE, begin, end, wrap);
}

}  // namespace render
