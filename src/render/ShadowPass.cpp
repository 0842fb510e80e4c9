#include "render/ShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "render/MeshBatch.h"
#include "render/MeshLibrary.h"

namespace render {
namespace {

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Slope-scaled and constant depth offset while drawing casters, in GL's polygon offset units.
constexpr float kSlopeOffset = 2.0f;
constexpr float kConstantOffset = 2.0f;
// The box is sized in whole steps of this many metres, so it changes seldom.
constexpr float kSizeStep = 4.0f;
constexpr float kMinimumHalfWidth = 8.0f;

// A right-handed frame whose third axis runs along the light.
struct LightAxes {
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 along;
};

LightAxes AxesOf(const engine::Vector3& sunDirection) {
    const glm::vec3 along = glm::normalize(sunDirection);
    const glm::vec3 helper =
        std::abs(along.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(helper, along));
    return {right, glm::cross(along, right), along};
}

float SnapUp(float value, float step) {
    return std::ceil(value / step) * step;
}

}  // namespace

ShadowPass::ShadowPass()
    : depthProgram_(kDepthVertex, kDepthFragment),
      viewProjectionLocation_(depthProgram_.Uniform("uViewProjection")) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared map gives each tap a 2 x 2 blend for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const std::array<float, 4> farthest{1.0f, 1.0f, 1.0f, 1.0f};  // outside the map is lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowPass::ResetBounds() {
    hasCasters_ = false;
}

void ShadowPass::Include(const glm::vec3& centre, float radius) {
    if (std::abs(centre.x) > kFieldReach || std::abs(centre.z) > kFieldReach ||
        centre.y > kFieldHeight || centre.y < -radius) {
        return;
    }
    const glm::vec3 low = centre - glm::vec3(radius);
    const glm::vec3 high = centre + glm::vec3(radius);
    low_ = hasCasters_ ? glm::min(low_, low) : low;
    high_ = hasCasters_ ? glm::max(high_, high) : high;
    hasCasters_ = true;
}

void ShadowPass::Fit(const engine::Vector3& sunDirection) {
    const LightAxes axes = AxesOf(sunDirection);
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(-std::numeric_limits<float>::max());
    // The shadows fall on the ground, so the box reaches down to it.
    const glm::vec3 boxLow(low_.x, std::min(low_.y, 0.0f), low_.z);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) != 0 ? high_.x : boxLow.x,
                          (corner & 2) != 0 ? high_.y : boxLow.y,
                          (corner & 4) != 0 ? high_.z : boxLow.z);
        const glm::vec3 inLight(glm::dot(p, axes.right), glm::dot(p, axes.up),
                                glm::dot(p, axes.along));
        low = glm::min(low, inLight);
        high = glm::max(high, inLight);
    }
    const float halfWidth =
        std::max(SnapUp(0.5f * std::max(high.x - low.x, high.y - low.y) + 1.0f, kSizeStep),
                 kMinimumHalfWidth);
    texelWorldSize_ = 2.0f * halfWidth / static_cast<float>(kMapSize);
    const float centreX = std::round(0.5f * (low.x + high.x) / texelWorldSize_) * texelWorldSize_;
    const float centreY = std::round(0.5f * (low.y + high.y) / texelWorldSize_) * texelWorldSize_;
    const float nearest = low.z - 1.0f;
    const float depth = high.z - nearest + 1.0f;
    // Rows: x and y across the map, z along the light into [-1, 1].
    glm::mat4 m(0.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = axes.right[i] / halfWidth;
        m[i][1] = axes.up[i] / halfWidth;
        m[i][2] = 2.0f * axes.along[i] / depth;
    }
    m[3][0] = -centreX / halfWidth;
    m[3][1] = -centreY / halfWidth;
    m[3][2] = -2.0f * nearest / depth - 1.0f;
    m[3][3] = 1.0f;
    lightViewProjection_ = m;
}

void ShadowPass::Render(const engine::Vector3& sunDirection, const MeshBatch& casters,
                        const MeshLibrary& meshes) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kMapSize, kMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (hasCasters_) {
        Fit(sunDirection);
        glEnable(GL_DEPTH_CLAMP);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(kSlopeOffset, kConstantOffset);
        depthProgram_.Use();
        glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection_));
        meshes.Bind();
        casters.DrawCasters(meshes);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_DEPTH_CLAMP);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ShadowPass::Bind() const {
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
