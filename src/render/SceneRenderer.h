#pragma once
// Draws the 3D scene of one scene host from its main camera: every listed renderer (meshes lit
// by the sun and the ambient light, sprites, bone limbs of skinned bodies), the ground plane,
// the sky gradient behind them, then what is see-through and the trail ribbons.
//
// The main camera carries the brain's live pose, blend and noise, so drawing from it draws
// what the brain chose. Everything GPU-side is built in the constructor; a frame gathers its
// meshes into instance lists (particles among them, one instance each) and draws one instanced call
// per primitive shape and kind.
//
// After the main view, the sun's shadow map for the next frame is drawn from every solid mesh on
// the field, seen or not (a castle out of view still shades the ground in view); every view of
// a frame samples the map the frame before drew (see ShadowPass).
//
// The order serves Mesa's software renderer, which pays for every fragment it shades and for
// every change of state: solid meshes first with back faces culled, then the ground and the
// sky in one draw, which skip whatever is already covered; blended things last, over a
// finished background, and only when there are any. Debug lines come last of all, over
// everything and never clipped by the near plane (drag aids lie on it). Meshes wholly outside
// the view are left out before they reach the GPU, and round ones are drawn as coarsely as
// their size on screen allows.
//
// Any other active camera of the scene is an inset: drawn after the main view, in a thin frame,
// over its own rect of the screen, by the same passes (without the debug lines, which are drawn
// for the main view only). A hidden inset costs nothing.

#include <cstdint>
#include "engine/core/Math.h"
#include "render/BackdropPass.h"
#include "render/MeshBatch.h"

#include "render/MeshLibrary.h"
#include "render/MeshPrograms.h"
#include "render/ScreenSizer.h"
#include "render/ShadowCasters.h"
#include "render/ShadowPass.h"
#include "render/TrailBatch.h"
#include "render/ViewFrustum.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SceneHost;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace render {

class SceneRenderer {
public:
    // The meadow's colour when the environment has no ground material.
    static constexpr engine::Color kGroundColor{0.34f, 0.50f, 0.26f, 1.0f};
    // The frame around an inset view.
    static constexpr engine::Color kInsetFrameColor{0.07f, 0.10f, 0.15f, 1.0f};

    SceneRenderer();

    void Draw(const engine::SceneHost& host, int width, int height);
    // A frame not drawn: the next one draws its shadow map before its views, as the map of the
    // last frame drawn may be far behind the field.
    void SkipFrame() { skippedFrame_ = true; }
    // The sprites that lie over the UI, gathered by the last Draw; call after the UI is drawn.
    void DrawOverUi(int width, int height);

private:
    // The main view also draws the shadow map and the debug lines.
    void DrawView(const engine::SceneHost& host, const engine::Camera& camera, int viewportHeight,
                  bool isMain);
    void DrawInsets(const engine::SceneHost& host, const engine::Camera& main, int width,
                    int height);
    void Gather(const engine::SceneHost& host, const engine::Camera& camera, int viewportHeight,
                bool withShadows);
    void DrawShadowMap();
    void DrawSolid();
    void DrawBackdrop(const engine::Camera& camera) const;
    void DrawSeeThrough();
    void GatherDebugLines(const engine::Vector3& cameraPosition);
    void DrawDebugLines();
    void DrawShape(engine::PrimitiveMesh mesh, const glm::mat4& model, const engine::Color& color,
                   Shading shading, DetailLevel finest = DetailLevel::Full,
                   MeshBatch* into = nullptr, std::size_t pattern = 0);
    void DrawRenderer(const engine::Renderer& renderer, const engine::Camera& camera);
    void DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera);
    void DrawSkinned(const engine::SkinnedMeshRenderer& skinned);
    void DrawParticles(const engine::ParticleSystem& system, const engine::Camera& camera);

    MeshPrograms programs_;
    MeshLibrary meshes_;
    MeshBatch batch_;
    MeshBatch overUi_;  // sprites drawn after the UI
    bool hasOverUi_ = false;
    BackdropPass backdrop_;
    ShadowPass shadow_;
    ShadowCasters casters_;  // the solid instances of the field, for the shadow map
    bool gatherCasters_ = false;
    bool skippedFrame_ = false;
    std::uint64_t poseVersion_ = 0;  // of the renderer being gathered, for the casters
    TrailBatch trails_;
    TrailBatch debugLines_;
    glm::mat4 viewProjection_{1.0f};
    ViewFrustum frustum_{glm::mat4(1.0f)};
    ScreenSizer sizer_{glm::mat4(1.0f), 1};
};

}  // namespace render
