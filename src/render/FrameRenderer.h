#pragma once
// One drawn frame of a scene host: the 3D scene, then its UI on top, then the few sprites that
// lie over the UI (the aiming preview).
//
// A page that hides the world (a nearly opaque image over the whole screen, see UiRenderer)
// hides them all: the first frame under it is drawn whole and kept, up to the page's own fill,
// and the frames after it paint that picture back under the page's contents instead of drawing
// the scene and the UI below again; the sprites over the UI are not drawn under such a page.
// The software renderer spent most of such a frame on what the page hides. What moves under
// the page shows again once it fades below the cover's opacity, or another page or another
// size is drawn.

#include <memory>
#include <optional>
#include <string_view>

#include "render/KeptPicture.h"
#include "render/UiCover.h"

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
    void DrawUnderCover(const engine::SceneHost& host, const UiCover& cover, float deltaSeconds,
                        std::string_view notice);

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    KeptPicture under_;
    std::optional<UiCover> keptFor_;  // the cover the kept picture lies under
};

}  // namespace render
