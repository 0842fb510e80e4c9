/*
 * Fills instance lists from a scene host's renderers and draws them view by view. Draw runs
 * DrawView for the main camera, then once per inset; in each view Gather first refills the shared
 * matrix, frustum, sizer and batches, which the later passes read, so one view must finish before
 * the next is gathered. Meshes, sprites, body parts and particles all end in DrawShape, which
 * picks the detail, records shadow casters, drops what is out of view and chooses a list; trails
 * have their own batch. The casters come from the main view alone and outlive the insets, until
 * DrawShadowMap uses them at the end of Draw.
 */
#include "render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace render {
namespace {

// Opaque, so DrawShape sends a lit mesh without a material to the solid pass and lets it cast a
// shadow.
constexpr engine::Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

// The joints and limbs of skinned bodies are small on screen, so they never need more.
constexpr DetailLevel kBodyDetail = DetailLevel::Coarse;
// Half of the drawn width, so a line is about 3 pixels wide.
constexpr float kDebugLineHalfWidthPixels = 1.5f;
constexpr DetailLevel kParticleDetail = DetailLevel::Coarse;

engine::Color MaterialColor(const engine::Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    const engine::Color color = material ? material->color() : kNoMaterialColor;
    if (renderer.flash <= 0.0f) {
        return color;
    }
    // Moves each channel towards white by the flash share, capped at 1: a channel of 0.8 at flash
    // 0.5 becomes 0.8 + 0.2 * 0.5 = 0.9. Alpha stays as it was, so a flash never moves a mesh
    // between the solid and the see-through pass.
    const float f = std::min(renderer.flash, 1.0f);
    return {color.r + (1.0f - color.r) * f, color.g + (1.0f - color.g) * f,
            color.b + (1.0f - color.b) * f, color.a};
}

// The value is an index for the loop in DrawSolid, so it must stay below MeshBatch::kPatternCount
// to be drawn. Without a material it is 0.
std::size_t PatternOf(const engine::Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    return material ? static_cast<std::size_t>(material->pattern()) : 0;
}

// Alpha is multiplied too, so two half-transparent colours give 0.25.
engine::Color Tint(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The unit cylinder (2 m tall along y) stretched from `from` to `to` with the given radius.
glm::mat4 LimbMatrix(const engine::Vector3& from, const engine::Vector3& to, float radius) {
    const engine::Vector3 along = to - from;
    const float length = glm::length(along);
    const engine::Vector3 up{0.0f, 1.0f, 0.0f};
    // Two joints in the same place give no direction and would divide by zero, so the limb then
    // stays unturned and is scaled to almost no height.
    const engine::Quaternion turn =
        length > 1e-6f ? engine::Quaternion(up, along / length) : engine::math::Identity();
    // Read from right to left: scale, turn, then move to the midpoint. The cylinder is already 2 m
    // tall and 1 m wide, so height takes half the length and width twice the radius: a 3 m limb of
    // radius 0.1 is scaled by (0.2, 1.5, 0.2).
    return glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), {2.0f * radius, length * 0.5f, 2.0f * radius});
}

// Compares addresses in a linear scan, once per bone that has a parent, so the cost for a body
// grows with the square of its bone count.
bool HasBone(const std::vector<engine::SkinBone>& bones, const engine::Transform& transform) {
    for (const engine::SkinBone& bone : bones) {
        if (bone.bone.Get() == &transform) {
            return true;
        }
    }
    return false;
}

// Whether the camera sees a pose's unmirrored front faces wound clockwise on screen, as the
// left-handed view and projection make them.
GLenum FrontFace(const glm::mat4& viewProjection) {
    // The sign of the determinant tells whether the matrix mirrors space. It is worked out from
    // the matrix of the current view, so a projection of the other handedness would still get the
    // right winding.
    return glm::determinant(viewProjection) > 0.0f ? GL_CW : GL_CCW;
}

struct SkyColors {
    engine::Color low;
    engine::Color high;
};

// The sky material's gradient, or else the camera's plain background colour.
SkyColors SkyOf(const engine::Camera* camera) {
    // A skybox wins over the camera's colour. Without either, both ends of the gradient are a
    // default Color.
    const auto& skybox = engine::RenderSettings::skybox();
    if (skybox) {
        return {skybox->GetColor(engine::RenderEnvironment::kSkyLow),
                skybox->GetColor(engine::RenderEnvironment::kSkyHigh)};
    }
    const engine::Color plain = camera != nullptr ? camera->backgroundColor : engine::Color{};
    return {plain, plain};
}

// An inset's rect in whole pixels of the drawable.
struct InsetBox {
    int x;
    int y;
    int width;
    int height;
};

InsetBox InsetBoxOf(const engine::ViewportRect& rect, int width, int height) {
    const auto pixels = [](float share, int size) {
        return static_cast<int>(std::lround(share * static_cast<float>(size)));
    };
    // Rounds the edges and not the size, so rects that touch leave no gap or overlap. On 101
    // pixels, a left half spans 0 to 51 and a right half 51 to 101; rounding both widths alone
    // would give 51 + 51 = 102.
    const int x = pixels(rect.x, width);
    const int y = pixels(rect.y, height);
    return {x, y, pixels(rect.x + rect.width, width) - x, pixels(rect.y + rect.height, height) - y};
}

// The length of the longest of the three axis columns. Lengths ignore sign, so a mirrored scale of
// (1, -3, 2) gives 3, and comparing squares needs only one root.
float LargestScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                               glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

// Half the size of the world box that holds a shape of these local half extents under `model`:
// a long wall's box, unlike its bounding sphere, stays as thin as the wall.
glm::vec3 WorldHalfExtents(const glm::mat4& model, const glm::vec3& local) {
    // Each local axis adds its absolute reach along the world axes. A unit box scaled by (10, 1,
    // 1) and turned 90 degrees about y gives (0.5, 0.5, 5).
    return glm::abs(glm::vec3(model[0])) * local.x + glm::abs(glm::vec3(model[1])) * local.y +
           glm::abs(glm::vec3(model[2])) * local.z;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

void SceneRenderer::Draw(const engine::SceneHost& host, int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing has to be on before the depth buffer is cleared
    // below.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    const engine::Camera* camera = engine::Camera::main();
    // With no main camera only the sky is drawn: nothing is gathered, and insets and the shadow
    // map are left out too.
    if (camera == nullptr) {
        const SkyColors sky = SkyOf(nullptr);
        backdrop_.DrawSky(sky.low, sky.high);
        return;
    }
    DrawView(host, *camera, height, true);
    DrawInsets(host, *camera, width, height);
    // Comes after the insets, as they still sample the map of the frame before.
    DrawShadowMap();
}

void SceneRenderer::DrawView(const engine::SceneHost& host, const engine::Camera& camera,
                             int viewportHeight, bool isMain) {
    Gather(host, camera, viewportHeight, isMain);
    DrawSolid();
    DrawBackdrop(camera);
    DrawSeeThrough();
    if (isMain) {
        DrawDebugLines();
    }
}

void SceneRenderer::DrawInsets(const engine::SceneHost& host, const engine::Camera& main, int width,
                               int height) {
    // A frame that reads at any window size: 2 pixels at 480 lines, more on taller screens.
    const int frame = std::max(2, height / 240);
    bool drewAny = false;
    for (const engine::Camera* camera :
         engine::ComponentRegistry<engine::Camera>::Instance().Of(&host)) {
        if (camera == &main || camera->gameObject().isMarkedForDestroy()) {
            continue;
        }
        const InsetBox box = InsetBoxOf(camera->rect, width, height);
        // A rect that rounds to no pixels is dropped before any GL state changes, so not even its
        // frame shows.
        if (box.width <= 0 || box.height <= 0) {
            continue;
        }
        glEnable(GL_SCISSOR_TEST);
        // The frame is a larger box filled first, of which the view then covers the inside: a 200
        // by 100 inset with a 4 pixel frame clears 208 by 108. The scissor is needed because
        // glClear ignores the viewport.
        glScissor(box.x - frame, box.y - frame, box.width + 2 * frame, box.height + 2 * frame);
        glClearColor(kInsetFrameColor.r, kInsetFrameColor.g, kInsetFrameColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box.x, box.y, box.width, box.height);
        // Without this the inset would be tested against the depths the main view left in the same
        // pixels. The scissor keeps the clear inside the box.
        glClear(GL_DEPTH_BUFFER_BIT);
        glViewport(box.x, box.y, box.width, box.height);
        DrawView(host, *camera, box.height, false);
        drewAny = true;
    }
    // The scissor stays on from one inset to the next, so it is turned off and the full viewport
    // restored once, after the last.
    if (drewAny) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
    }
}

void SceneRenderer::Gather(const engine::SceneHost& host, const engine::Camera& camera,
                           int viewportHeight, bool withShadows) {
    // The matrix, frustum and sizer must be set before the renderer loop, as DrawShape and
    // DrawSprite read them for every shape.
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    frustum_ = ViewFrustum(viewProjection_);
    sizer_ = ScreenSizer(viewProjection_, viewportHeight);
    batch_.Clear();
    overUi_.Clear();
    hasOverUi_ = false;
    trails_.Clear();
    gatherCasters_ = withShadows;
    // An inset leaves the casters and bounds alone: clearing them would lose the main view's list
    // before DrawShadowMap runs, and adding to them would enter the same shapes twice.
    if (withShadows) {
        casters_.Clear();
        shadow_.ResetBounds();
    }
    for (const engine::Renderer* renderer : engine::RenderScene::RenderersOf(host)) {
        DrawRenderer(*renderer, camera);
    }
    gatherCasters_ = false;
    // Has to wait until the loop has collected the casters, and come before the map is bound for
    // this view's passes.
    if (withShadows && (!shadow_.drawn() || skippedFrame_)) {
        DrawShadowMap();  // the first frame has no frame before to take a map from
        skippedFrame_ = false;
    }
    shadow_.Bind();
    batch_.Upload(meshes_);
    GatherDebugLines(camera.gameObject().transform().position());
}

void SceneRenderer::GatherDebugLines(const engine::Vector3& cameraPosition) {
    debugLines_.Clear();
    for (const engine::DebugLine& line : engine::DebugLines::Visible()) {
        // The width is measured at the `from` end: 1.5 pixels at a depth of 10 with 1000 pixels
        // per unit is 0.015 m. A line running away from the camera therefore looks thinner at its
        // far end.
        debugLines_.AddLine(line.from, line.to, line.color,
                            sizer_.WorldLength(line.from, kDebugLineHalfWidthPixels),
                            cameraPosition);
    }
}

// The map the next frame samples, from this frame's casters; a field standing still casts the
// same shadows as the frame before, so its map is kept.
void SceneRenderer::DrawShadowMap() {
    casters_.Draw(shadow_, engine::RenderSettings::sun().direction);
}

void SceneRenderer::DrawSolid() {
    // DrawSeeThrough sets no frame values of its own, so this pass must run first in every view,
    // even one without a solid mesh.
    programs_.SetFrame(viewProjection_, engine::RenderSettings::sun(),
                       engine::RenderSettings::ambientLight(), shadow_);
    meshes_.Bind();
    for (std::size_t pattern = 0; pattern < MeshBatch::kPatternCount; ++pattern) {
        // Switching programs is a change of state, so a pattern with no instances in this view is
        // passed over.
        if (batch_.HasSolid(pattern)) {
            programs_.UseSolid(pattern);
            batch_.DrawSolid(meshes_, FrontFace(viewProjection_), pattern);
        }
    }
}

void SceneRenderer::DrawBackdrop(const engine::Camera& camera) const {
    // The sky colours come from the main camera even when an inset is drawn, so every view shows
    // the same background.
    const SkyColors sky = SkyOf(engine::Camera::main());
    const auto& ground = engine::RenderSettings::ground();
    BackdropPass::Look look;
    look.groundColor = ground ? ground->color() : kGroundColor;
    look.groundPattern = ground ? ground->pattern() : engine::SurfacePattern::Plain;
    look.skyLow = sky.low;
    look.skyHigh = sky.high;
    look.horizon = engine::RenderSettings::horizon();
    look.sun = engine::RenderSettings::sun();
    look.ambient = engine::RenderSettings::ambientLight();
    const engine::Transform& eye = camera.gameObject().transform();
    const engine::Quaternion turn = eye.rotation();
    // The eye's position with its right and up axes in world space, from turning the unit x and y
    // axes by the camera's rotation.
    const BackdropPass::View view{eye.position(), turn * engine::Vector3(1.0f, 0.0f, 0.0f),
                                  turn * engine::Vector3(0.0f, 1.0f, 0.0f)};
    backdrop_.DrawGroundAndSky(viewProjection_, view, look, shadow_);
}

void SceneRenderer::DrawSeeThrough() {
    if (batch_.seeThroughCount() == 0 && trails_.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    // An alpha of 0.25 gives a quarter of the new colour and three quarters of what is there, so
    // the background must already be drawn. The depth test stays on, and solids in front still
    // hide these things.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);  // see-through things must not hide what lies behind them
    if (batch_.seeThroughCount() > 0) {
        programs_.UseSeeThrough();
        // Bound again because the backdrop was drawn after DrawSolid bound the meshes.
        meshes_.Bind();
        batch_.DrawSeeThrough(meshes_);
    }
    trails_.Draw(viewProjection_);
    // The next inset clears its depth buffer, which would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawDebugLines() {
    if (debugLines_.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    // Depth clamping switches off clipping at the near and far planes. It is undone below, as
    // later draws rely on normal clipping.
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    debugLines_.Draw(viewProjection_);
    glDisable(GL_DEPTH_CLAMP);
    glEnable(GL_DEPTH_TEST);
}

// Over everything, without depth, blended: the sprites are all discs or see-through.
void SceneRenderer::DrawOverUi(int width, int height) {
    if (!hasOverUi_ || overUi_.seeThroughCount() == 0) {
        return;
    }
    // Other drawing has run since Draw, so the viewport, scissor and tests are set afresh here.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Gather uploads only `batch_`, so this list is sent to the GPU here, just before its one use.
    overUi_.Upload(meshes_);
    programs_.UseSeeThrough();
    meshes_.Bind();
    overUi_.DrawSeeThrough(meshes_);
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawShape(engine::PrimitiveMesh mesh, const glm::mat4& model,
                              const engine::Color& color, Shading shading, DetailLevel finest,
                              MeshBatch* into, std::size_t pattern) {
    const glm::vec3 centre(model[3]);
    const float scale = LargestScale(model);
    // The unit primitives are 1 m across their round outline.
    const MeshShape shape = meshes_.Pick(mesh, sizer_.PixelRadius(centre, 0.5f * scale), finest);
    const float radius = meshes_.boundingRadius(shape) * scale;
    // Discs are blended even at full alpha; a lit shape is blended only when its alpha is below 1.
    const MeshPass pass =
        shading == Shading::Disc || color.a < 1.0f ? MeshPass::SeeThrough : MeshPass::Solid;
    // Must stay ahead of the frustum test, or a shape out of view would lose its shadow. Blended
    // shapes and those bound for another list cast none.
    if (gatherCasters_ && pass == MeshPass::Solid && into == nullptr) {
        casters_.Add(shape, model, poseVersion_);
        shadow_.Include(centre, WorldHalfExtents(model, meshes_.boundingHalfExtents(shape)));
    }
    if (!frustum_.MayShow(centre, radius)) {
        return;
    }
    // Such a list takes everything as see-through, whatever `pass` says, and the pattern is not
    // handed on.
    if (into != nullptr) {
        into->Add(shape, model, color, static_cast<float>(shading), MeshPass::SeeThrough);
        hasOverUi_ = true;
        return;
    }
    batch_.Add(shape, model, color, static_cast<float>(shading), pass, pattern);
}

void SceneRenderer::DrawRenderer(const engine::Renderer& renderer, const engine::Camera& camera) {
    // DrawShape reads this member rather than a parameter, so it is set anew for each renderer.
    // DrawSkinned and DrawParticles replace it before they draw.
    poseVersion_ = renderer.gameObject().transform().poseVersion();
    switch (renderer.kind()) {
        case engine::RendererKind::Mesh: {
            const auto& mesh = static_cast<const engine::MeshRenderer&>(renderer);
            DrawShape(mesh.mesh, mesh.gameObject().transform().localToWorldMatrix(),
                      MaterialColor(mesh), Shading::Lit, DetailLevel::Full, nullptr,
                      PatternOf(mesh));
            break;
        }
        case engine::RendererKind::Sprite:
            DrawSprite(static_cast<const engine::SpriteRenderer&>(renderer), camera);
            break;
        case engine::RendererKind::SkinnedMesh:
            DrawSkinned(static_cast<const engine::SkinnedMeshRenderer&>(renderer));
            break;
        case engine::RendererKind::Trail:
            trails_.Add(static_cast<const engine::TrailRenderer&>(renderer),
                        camera.gameObject().transform().position());
            break;
        case engine::RendererKind::Particles:
            DrawParticles(static_cast<const engine::ParticleSystem&>(renderer), camera);
            break;
    }
}

// Discs face the camera and fade out, blended over the scene; cubes are lit solids that
// shrink away at the end of their life.
void SceneRenderer::DrawParticles(const engine::ParticleSystem& system,
                                  const engine::Camera& camera) {
    // Particles move without any change to the system's transform, whose version would make their
    // cubes' shadows look unchanged.
    poseVersion_ = ShadowCasters::kAlwaysMoving;
    const glm::mat4 facing = glm::mat4_cast(camera.gameObject().transform().rotation());
    for (const engine::Particle& particle : system.particles()) {
        const float fade = particle.Fade();
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), particle.position);
        if (particle.shape == engine::ParticleShape::Disc) {
            engine::Color color = particle.color;
            color.a *= fade;
            DrawShape(engine::PrimitiveMesh::Quad,
                      at * facing * glm::scale(glm::mat4(1.0f), glm::vec3(particle.size)), color,
                      Shading::Disc, kParticleDetail);
        } else {
            // Runs from full size at a fade of 1 down to 30 percent at 0: a 0.2 m cube at fade 0.5
            // is 0.2 * 0.65 = 0.13 m. The colour's alpha is left alone, so an opaque cube stays
            // solid and casts a shadow.
            const float size = particle.size * (0.3f + 0.7f * fade);
            DrawShape(engine::PrimitiveMesh::Box,
                      at * glm::mat4_cast(particle.rotation) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(size)),
                      particle.color, Shading::Lit, kParticleDetail);
        }
    }
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
    const engine::Transform& transform = sprite.gameObject().transform();
    glm::mat4 model = transform.localToWorldMatrix();
    if (sprite.billboard) {
        // The camera's own rotation turns the quad's -z face towards the camera.
        engine::Vector3 scale = transform.lossyScale();
        if (sprite.minimumPixelSize > 0.0f) {
            const float pixels =
                2.0f * sizer_.PixelRadius(transform.position(), 0.5f * std::abs(scale.x));
            // A sprite 2 pixels wide with a minimum of 8 is scaled by 4 on all axes, keeping its
            // proportions. The test against 0 avoids a division by zero for a sprite without
            // width, and an infinite size near the camera is left as it is.
            if (pixels > 0.0f && pixels < sprite.minimumPixelSize) {
                scale *= sprite.minimumPixelSize / pixels;
            }
        }
        model = glm::translate(glm::mat4(1.0f), transform.position()) *
                glm::mat4_cast(camera.gameObject().transform().rotation()) *
                glm::scale(glm::mat4(1.0f), scale);
    }
    const engine::Color color = sprite.sharedMaterial()
                                    ? Tint(sprite.color, sprite.sharedMaterial()->color())
                                    : sprite.color;
    DrawShape(engine::PrimitiveMesh::Quad, model, color, Shading::Disc, DetailLevel::Full,
              sprite.overUi ? &overUi_ : nullptr);
}

void SceneRenderer::DrawSkinned(const engine::SkinnedMeshRenderer& skinned) {
    const engine::Color color = MaterialColor(skinned);
    // A limb depends on two bones and all parts share one version, so the highest among the bones
    // and the renderer's own transform is found before the first shape is drawn.
    for (const engine::SkinBone& skinBone : skinned.bones()) {
        if (skinBone.bone.Get() != nullptr) {
            poseVersion_ = std::max(poseVersion_, skinBone.bone.Get()->poseVersion());
        }
    }
    for (const engine::SkinBone& skinBone : skinned.bones()) {
        const engine::Transform* bone = skinBone.bone.Get();
        if (bone == nullptr) {
            continue;
        }
        const engine::Vector3 at = bone->position();
        // The unit sphere is 1 m across, so it is scaled by the diameter: a radius of 0.05 gives
        // 0.1.
        const glm::mat4 joint = glm::translate(glm::mat4(1.0f), at) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * skinBone.radius));
        DrawShape(engine::PrimitiveMesh::Sphere, joint, color, Shading::Lit, kBodyDetail);
        const engine::Transform* parent = bone->parent();
        // A limb is drawn only between two bones of this body. Without the check, a root bone
        // would get one reaching to whatever object it hangs from.
        if (parent != nullptr && HasBone(skinned.bones(), *parent)) {
            DrawShape(engine::PrimitiveMesh::Cylinder,
                      LimbMatrix(at, parent->position(), skinBone.radius), color, Shading::Lit,
                      kBodyDetail);
        }
    }
}

}  // namespace render
