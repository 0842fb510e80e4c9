#pragma once
// Draws the UI model of one scene host with Dear ImGui: every enabled canvas of the host in
// sorting order, every drawn element in canvas order, at the alpha its views and groups give
// it (so views fade in and out through their states and a NotVisible view draws nothing).
//
// Game look rather than debug look: buttons are rounded with a darker lip and greyed when
// not interactable, filled bars sit on a dark track, labels carry a drop shadow; the button
// the menu keys would press has a bright ring around it.

#include <string_view>
#include <vector>

#include "render/ImGuiLayer.h"
#include "render/TextPainter.h"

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
    UiRenderer();

    // Starts an ImGui frame, paints the UI into it and renders it. A notice, when not empty,
    // goes over everything on a band along the top.
    void Draw(const engine::SceneHost& host, int width, int height, float deltaSeconds,
              std::string_view notice = {});
    ImGuiLayer& layer() { return layer_; }

private:
    void SortCanvases(const engine::SceneHost& host);
    void DrawCanvas(engine::Canvas& canvas, int height);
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
};

}  // namespace render
