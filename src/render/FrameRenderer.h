#pragma once
// One drawn frame of a scene host: the 3D scene, then its UI on top, then the few sprites that
// lie over the UI (the aiming preview).

#include <memory>
#include <string_view>

namespace engine {
class SceneHost;
}

namespace render {

class SceneRenderer;
class UiRenderer;

class FrameRenderer {
public:
    // Needs a current GL 3.3 context (GlWindow); builds every GPU resource now.
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // width, height: the drawable in pixels. A notice that is not empty is drawn over
    // everything along the top: what the player must be told, such as progress not stored.
    void Draw(const engine::SceneHost& host, int width, int height, float deltaSeconds,
              std::string_view notice = {});
    // A cleared frame with one line of text: the floor a full frame is measured against.
    void DrawBare(std::string_view text, int width, int height, float deltaSeconds);
    // Waits until the GPU has drawn everything asked of it, for honest frame timing.
    static void Finish();

private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace render
