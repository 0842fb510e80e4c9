#pragma once
// Draws the UI model of one scene host with Dear ImGui: every enabled canvas of the host in
// sorting order, every drawn element in canvas order, at the alpha its views and groups give
// it (so views fade in and out through their states and a NotVisible view draws nothing).
//
// Game look rather than debug look: buttons are rounded with a darker lip and greyed when
// not interactable, filled bars sit on a dark track, labels carry a drop shadow; the button
// the menu keys would press has a bright ring around it.
//
// A page can hide everything drawn before it: a plain image (no sprite, text or button) over
// the whole screen and at least kCoverAlpha opaque. Gather finds the topmost such page, so
// that the frame under it can be drawn once and kept (see FrameRenderer); the page's own fill
// is part of what lies under it, its contents and everything after it are not.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "render/ImGuiLayer.h"
#include "render/TextPainter.h"
#include "render/UiCover.h"

namespace engine {
class Button;
class Canvas;
class Image;
class SceneHost;
struct CanvasElement;
}  // namespace engine

namespace render {

class UiRenderer {
public:
    // What shows through a cover is at most this much of the picture under it, too little for
    // the eye to follow what moves there.
    static constexpr float kCoverAlpha = 0.95f;

    UiRenderer();

    ImGuiLayer& layer() { return layer_; }

    // The frame's canvases and their elements in drawing order, for the calls below; the
    // topmost cover among them, if any.
    std::optional<UiCover> Gather(const engine::SceneHost& host, int width, int height);
    // Each starts an ImGui frame, paints into it and renders it. The gathered elements up to
    // and including the cover's fill ...
    void DrawThroughCover(int width, int height, float deltaSeconds);
    // ... and those after it (all of them without a cover), over `underlay` when it names a
    // texture of the drawable's size (0 for none), then the notice, when not empty, over
    // everything on a band along the top.
    void DrawAboveCover(int width, int height, float deltaSeconds, std::string_view notice,
                        unsigned underlay);

private:
    struct Drawn {
        const engine::Canvas* canvas;
        const engine::CanvasElement* element;
    };

    void SortCanvases(const engine::SceneHost& host);
    std::optional<UiCover> CoverOf(const Drawn& drawn, int width, int height) const;
    void DrawElements(std::size_t from, std::size_t to, int height);
    void DrawElement(const engine::Canvas& canvas, const engine::CanvasElement& element,
                     int height);
    void DrawImage(const engine::Image& image, const engine::Button* button, ImVec2 min, ImVec2 max,
                   float alpha, float pixelScale);
    void DrawHighlight(ImVec2 min, ImVec2 max, float alpha, float pixelScale);
    void DrawLip(ImVec2 min, ImVec2 max, float lip, float rounding, ImU32 color, bool faceOpaque);
    void DrawNotice(std::string_view text, int width, int height);

    ImGuiLayer layer_;
    TextPainter text_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<Drawn> drawn_;  // the gathered elements that draw anything
    std::size_t coverEnd_ = 0;  // how many of them lie under the cover, its fill included
};

}  // namespace render
