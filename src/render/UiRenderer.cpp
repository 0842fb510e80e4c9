#include "render/UiRenderer.h"

#include <algorithm>
#include <cfloat>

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

void UiRenderer::Draw(const engine::SceneHost& host, int width, int height, float deltaSeconds,
                      std::string_view notice) {
    layer_.BeginFrame(width, height, deltaSeconds);
    SortCanvases(host);
    for (engine::Canvas* canvas : canvases_) {
        DrawCanvas(*canvas, height);
    }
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

void UiRenderer::DrawCanvas(engine::Canvas& canvas, int height) {
    for (const engine::CanvasElement& element : canvas.CollectElements()) {
        if (element.state.drawn && element.state.alpha > 0.0f) {
            DrawElement(canvas, element, height);
        }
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
        draw.AddRectFilled(min, max, Packed(kTrack, alpha), rounding);
        const float filled = (max.x - min.x) * image.fillAmount();
        if (filled > 0.5f) {
            draw.AddRectFilled(min, ImVec2(min.x + filled, max.y), Packed(image.color, alpha),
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
    draw.AddRectFilled(min, max, Packed(face, alpha), rounding);
}

void UiRenderer::DrawLip(ImVec2 min, ImVec2 max, float lip, float rounding, ImU32 color,
                         bool faceOpaque) {
    ImDrawList& draw = layer_.drawList();
    // The lip is the face's shape moved down. An opaque face hides all of it but the band
    // below its straight sides, so only that band is filled: the software renderer pays for
    // every pixel and every triangle.
    const float top = max.y - rounding;
    if (faceOpaque && lip >= 1.0f && top > min.y + lip) {
        draw.AddRectFilled(ImVec2(min.x, top), ImVec2(max.x, max.y + lip), color, rounding,
                           ImDrawFlags_RoundCornersBottom);
        return;
    }
    draw.AddRectFilled(ImVec2(min.x, min.y + lip), ImVec2(max.x, max.y + lip), color, rounding);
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
