#pragma once
// Draws the 3D scene of one scene host from its main camera: a ground plane, every listed
// renderer (meshes lit by the sun and the ambient light, sprites,
// bone limbs of skinned bodies), the sky gradient behind them, then the trail ribbons.
//
// The main camera carries the brain's live pose, blend and noise, so drawing from it draws
// what the brain chose. Everything GPU-side is built in the constructor; a frame gathers its
// meshes into instance lists and draws one instanced call per primitive shape.

#include "engine/core/Math.h"
#include "render/MeshBatch.h"
#include "render/MeshLibrary.h"
#include "render/ShaderProgram.h"
#include "render/SkyPass.h"
#include "render/TrailBatch.h"

namespace engine {
class Camera;
class MeshRenderer;
class Renderer;
class SceneHost;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace render {

class SceneRenderer {
public:
    // A ground colour of the meadow the castles stand on; the render model has none.
    static constexpr engine::Color kGroundColor{0.34f, 0.50f, 0.26f, 1.0f};
    static constexpr float kGroundSize = 2000.0f;

    SceneRenderer();

    void Draw(const engine::SceneHost& host, int width, int height);

private:
    enum class Shading { Lit = 0, Unlit = 1, Disc = 2 };

    void DrawWorld(const engine::SceneHost& host, const engine::Camera& camera);
    void DrawSky(const engine::Camera* camera, int height) const;
    void SetFrameUniforms(const engine::Camera& camera);
    void DrawShape(MeshShape shape, const glm::mat4& model, const engine::Color& color,
                   Shading shading);
    void DrawGround();
    void DrawRenderer(const engine::Renderer& renderer, const engine::Camera& camera);
    void DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera);
    void DrawSkinned(const engine::SkinnedMeshRenderer& skinned);

    ShaderProgram lit_;
    int viewProjectionLocation_;
    int lightDirectionLocation_;
    int lightColorLocation_;
    int ambientLocation_;
    MeshLibrary meshes_;
    MeshBatch batch_;
    SkyPass sky_;
    TrailBatch trails_;
    glm::mat4 viewProjection_{1.0f};
};

}  // namespace render
