#include "render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace render {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aShading;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vLocal;
out vec4 vColor;
flat out int vShading;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vLocal = aPosition.xy;
    vColor = aColor;
    vShading = int(aShading + 0.5);
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vLocal;
in vec4 vColor;
flat in int vShading;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    if (vShading == 2 && dot(vLocal, vLocal) > 0.25) {
        discard;
    }
    vec3 light = vec3(1.0);
    if (vShading == 0) {
        // Faces are drawn from both sides, so light whichever side faces the sun.
        float diffuse = abs(dot(normalize(vNormal), -uLightDirection));
        light = uAmbient + uLightColor * diffuse;
    }
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

constexpr engine::Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

engine::Color MaterialColor(const engine::Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    return material ? material->color() : kNoMaterialColor;
}

engine::Color Tint(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The unit cylinder (2 m tall along y) stretched from `from` to `to` with the given radius.
glm::mat4 LimbMatrix(const engine::Vector3& from, const engine::Vector3& to, float radius) {
    const engine::Vector3 along = to - from;
    const float length = glm::length(along);
    const engine::Vector3 up{0.0f, 1.0f, 0.0f};
    const engine::Quaternion turn =
        length > 1e-6f ? engine::Quaternion(up, along / length) : engine::math::Identity();
    return glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), {2.0f * radius, length * 0.5f, 2.0f * radius});
}

bool HasBone(const std::vector<engine::SkinBone>& bones, const engine::Transform& transform) {
    for (const engine::SkinBone& bone : bones) {
        if (bone.bone.Get() == &transform) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kVertex, kFragment),
      viewProjectionLocation_(lit_.Uniform("uViewProjection")),
      lightDirectionLocation_(lit_.Uniform("uLightDirection")),
      lightColorLocation_(lit_.Uniform("uLightColor")),
      ambientLocation_(lit_.Uniform("uAmbient")) {}

void SceneRenderer::Draw(const engine::SceneHost& host, int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_DEPTH_BUFFER_BIT);
    const engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr) {
        DrawWorld(host, *camera);
    }
    // Last, at the far plane: the software renderer then skips every pixel the world covers.
    glDisable(GL_BLEND);
    DrawSky(camera, height);
    glEnable(GL_BLEND);
    trails_.Draw(viewProjection_);
}

void SceneRenderer::DrawWorld(const engine::SceneHost& host, const engine::Camera& camera) {
    SetFrameUniforms(camera);
    DrawGround();
    trails_.Clear();
    for (const engine::Renderer* renderer : engine::RenderScene::RenderersOf(host)) {
        DrawRenderer(*renderer, camera);
    }
    batch_.Flush(meshes_);
}

void SceneRenderer::DrawSky(const engine::Camera* camera, int height) const {
    const auto& skybox = engine::RenderSettings::skybox();
    if (skybox) {
        sky_.Draw(skybox->GetColor(engine::RenderEnvironment::kSkyLow),
                  skybox->GetColor(engine::RenderEnvironment::kSkyHigh), height);
        return;
    }
    const engine::Color plain = camera != nullptr ? camera->backgroundColor : engine::Color{};
    sky_.Draw(plain, plain, height);
}

void SceneRenderer::SetFrameUniforms(const engine::Camera& camera) {
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    lit_.Use();
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    const engine::DirectionalLight& sun = engine::RenderSettings::sun();
    glUniform3f(lightDirectionLocation_, sun.direction.x, sun.direction.y, sun.direction.z);
    glUniform3f(lightColorLocation_, sun.color.r * sun.intensity, sun.color.g * sun.intensity,
                sun.color.b * sun.intensity);
    const engine::Color ambient = engine::RenderSettings::ambientLight();
    glUniform3f(ambientLocation_, ambient.r, ambient.g, ambient.b);
}

void SceneRenderer::DrawShape(MeshShape shape, const glm::mat4& model, const engine::Color& color,
                              Shading shading) {
    batch_.Add(shape, model, color, static_cast<float>(shading));
}

void SceneRenderer::DrawGround() {
    // The quad faces -z; a quarter turn about x lays it face up on y = 0.
    const glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1.0f, 0.0f, 0.0f}) *
                            glm::scale(glm::mat4(1.0f), {kGroundSize, kGroundSize, 1.0f});
    DrawShape(MeshShape::Quad, model, kGroundColor, Shading::Lit);
}

void SceneRenderer::DrawRenderer(const engine::Renderer& renderer, const engine::Camera& camera) {
    switch (renderer.kind()) {
        case engine::RendererKind::Mesh: {
            const auto& mesh = static_cast<const engine::MeshRenderer&>(renderer);
            DrawShape(ShapeOf(mesh.mesh), mesh.gameObject().transform().localToWorldMatrix(),
                      MaterialColor(mesh), Shading::Lit);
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
    }
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
    const engine::Transform& transform = sprite.gameObject().transform();
    glm::mat4 model = transform.localToWorldMatrix();
    if (sprite.billboard) {
        // The camera's own rotation turns the quad's -z face towards the camera.
        model = glm::translate(glm::mat4(1.0f), transform.position()) *
                glm::mat4_cast(camera.gameObject().transform().rotation()) *
                glm::scale(glm::mat4(1.0f), transform.lossyScale());
    }
    const engine::Color color = sprite.sharedMaterial()
                                    ? Tint(sprite.color, sprite.sharedMaterial()->color())
                                    : sprite.color;
    DrawShape(MeshShape::Quad, model, color, Shading::Disc);
}

void SceneRenderer::DrawSkinned(const engine::SkinnedMeshRenderer& skinned) {
    const engine::Color color = MaterialColor(skinned);
    for (const engine::SkinBone& skinBone : skinned.bones()) {
        const engine::Transform* bone = skinBone.bone.Get();
        if (bone == nullptr) {
            continue;
        }
        const engine::Vector3 at = bone->position();
        const glm::mat4 joint = glm::translate(glm::mat4(1.0f), at) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * skinBone.radius));
        DrawShape(MeshShape::CoarseSphere, joint, color, Shading::Lit);
        const engine::Transform* parent = bone->parent();
        if (parent != nullptr && HasBone(skinned.bones(), *parent)) {
            DrawShape(MeshShape::CoarseCylinder,
                      LimbMatrix(at, parent->position(), skinBone.radius), color, Shading::Lit);
        }
    }
}

}  // namespace render
