#pragma once
// The Dear ImGui context the UI is drawn with: DejaVu Sans Bold in its atlas and the OpenGL 3
// backend. The UI is painted straight onto ImGui's background draw list, never into ImGui
// windows, so nothing looks like a debug panel and ImGui takes no input of its own: clicks
// reach the UI model through the engine's pointer.
//
// The font is rasterised once at kAtlasPixels and drawn at any size, so text follows the
// window's size without rebuilding the atlas.

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace render {

class ImGuiLayer {
public:
    static constexpr float kAtlasPixels = 64.0f;

    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    ImFont* font() const { return font_; }
    // Whether DejaVu Sans Bold was found; ImGui's own font stands in when not.
    bool hasGameFont() const { return hasGameFont_; }

    void BeginFrame(int width, int height, float deltaSeconds);
    ImDrawList& drawList() const;
    void EndFrame();

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool hasGameFont_ = false;
};

}  // namespace render
