/*
 * Fits an orthographic light box around the casters' bounds and draws depth maps through it.
 * ResetBounds and Include gather the bounds, RenderStill fits the box and fills the still map, and
 * RenderMoving copies that map and its box into the spare, adds the moving casters and makes the
 * spare the sampled map. RenderMoving fits nothing itself, so a changed box needs RenderStill
 * first. ShadowUniforms passes the sampled map's matrix, offset and reach to a shader program.
 */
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

// A mat4 attribute takes one location per column, so aModel fills locations 2 to 5.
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
// Keeps the box at least 16 m wide and high, however small the casters' bounds are.
constexpr float kMinimumHalfWidth = 8.0f;
// A sun lower than this (as the sine of its height) is taken as this high for the shadows'
// reach, which would otherwise run to the horizon.
constexpr float kLowestSun = 0.05f;

// Multiplies the normal offset, in texels of the map, to give metres.
constexpr float kShadowOffsetTexels = 1.5f;

// A right-handed frame whose third axis runs along the light and whose first lies as near to
// `across` as the light allows: the field's long side runs along the map's, which is the
// wider.
struct LightAxes {
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 along;
};

// Strips from `across` its part along the light and normalises the rest; the cross product then
// completes three unit axes at right angles. The sun's direction must not be zero.
LightAxes AxesOf(const engine::Vector3& sunDirection, const glm::vec3& across) {
    const glm::vec3 along = glm::normalize(sunDirection);
    const glm::vec3 flat = across - glm::dot(across, along) * along;
    // For a unit `across` this is the squared sine of its angle to the light, so 0.01 means within
    // about 6 degrees, where too little is left to normalise well.
    if (glm::dot(flat, flat) < 0.01f) {  // the light runs along the field
        // Straight up serves unless the light is itself nearly vertical, when the cross product
        // would shrink towards zero.
        const glm::vec3 helper =
            std::abs(along.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 right = glm::normalize(glm::cross(helper, along));
        return {right, glm::cross(along, right), along};
    }
    const glm::vec3 right = glm::normalize(flat);
    return {right, glm::cross(along, right), along};
}

// Rounds towards positive infinity: with a step of 4, 5 becomes 8 and -5 becomes -4.
float SnapUp(float value, float step) {
    return std::ceil(value / step) * step;
}

// Rounds towards negative infinity: with a step of 4, 5 becomes 4 and -5 becomes -8.
float SnapDown(float value, float step) {
    return std::floor(value / step) * step;
}

glm::vec3 SnappedLow(const glm::vec3& low) {
    return {SnapDown(low.x, kSizeStep), SnapDown(low.y, kSizeStep), SnapDown(low.z, kSizeStep)};
}

glm::vec3 SnappedHigh(const glm::vec3& high) {
    return {SnapUp(high.x, kSizeStep), SnapUp(high.y, kSizeStep), SnapUp(high.z, kSizeStep)};
}

}  // namespace

// Leaves the new framebuffer bound; the constructor puts the caller's back once the maps are made.
ShadowPass::Map ShadowPass::MakeMap() {
    Map map;
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapWidth, kMapHeight, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared map blends each tap over 2 x 2 texels for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const std::array<float, 4> farthest{1.0f, 1.0f, 1.0f, 1.0f};  // outside the map is lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest.data());
    // A read now returns the result of a comparison: a point no farther from the sun than the
    // stored depth counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    // There is no colour attachment to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return map;
}

ShadowPass::ShadowPass()
    : depthProgram_(kDepthVertex, kDepthFragment),
      viewProjectionLocation_(depthProgram_.Uniform("uViewProjection")) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (Map& map : maps_) {
        map = MakeMap();
    }
    still_ = MakeMap();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowPass::~ShadowPass() {
    for (const Map* map : {&maps_[0], &maps_[1], &still_}) {
        glDeleteFramebuffers(1, &map->framebuffer);
        glDeleteTextures(1, &map->texture);
    }
}

void ShadowPass::ResetBounds() {
    hasCasters_ = false;
}

void ShadowPass::Include(const glm::vec3& centre, const glm::vec3& halfExtents) {
    // Sideways and upwards the centre alone is tested, so a box that is kept may stick out past
    // the limits. The last test drops a box whose top is below the ground: with a half height of
    // 1, a centre at -0.5 stays and one at -1.5 goes.
    if (std::abs(centre.x) > kFieldReach || std::abs(centre.z) > kFieldReach ||
        centre.y > kFieldHeight || centre.y < -halfExtents.y) {
        return;
    }
    const glm::vec3 low = centre - halfExtents;
    const glm::vec3 high = centre + halfExtents;
    // The first box replaces the bounds, because ResetBounds leaves the old corners in place.
    low_ = hasCasters_ ? glm::min(low_, low) : low;
    high_ = hasCasters_ ? glm::max(high_, high) : high;
    hasCasters_ = true;
}

// Works from the snapped bounds and the sun alone, so casters that move within the same 4 m steps
// give exactly the same matrix, which FitsStill depends on. Call it only with casters included, or
// the corners are left over from earlier.
void ShadowPass::Fit(const engine::Vector3& sunDirection, Map& map) const {
    // The shadows fall on the ground, so the box reaches down to it.
    const glm::vec3 snappedLow = SnappedLow(low_);
    const glm::vec3 snappedHigh = SnappedHigh(high_);
    const glm::vec3 boxLow(snappedLow.x, std::min(snappedLow.y, 0.0f), snappedLow.z);
    const glm::vec3 size = snappedHigh - boxLow;
    const LightAxes axes = AxesOf(
        sunDirection, size.x >= size.z ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f));
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(-std::numeric_limits<float>::max());
    // The three low bits of the number pick the high or low side on x, y and z: corner 5 is high
    // x, low y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) != 0 ? snappedHigh.x : boxLow.x,
                          (corner & 2) != 0 ? snappedHigh.y : boxLow.y,
                          (corner & 4) != 0 ? snappedHigh.z : boxLow.z);
        const glm::vec3 inLight(glm::dot(p, axes.right), glm::dot(p, axes.up),
                                glm::dot(p, axes.along));
        low = glm::min(low, inLight);
        high = glm::max(high, inLight);
    }
    // Adds a metre to spare before rounding up: an extent of 50 m gives 26, then 28.
    const auto half = [](float extent) {
        return std::max(SnapUp(0.5f * extent + 1.0f, kSizeStep), kMinimumHalfWidth);
    };
    const float halfWidth = half(high.x - low.x);
    const float halfHeight = half(high.y - low.y);
    // A half width of 28 m gives 56 / 1024, about 0.055 m per texel.
    const float texelAcross = 2.0f * halfWidth / static_cast<float>(kMapWidth);
    const float texelUp = 2.0f * halfHeight / static_cast<float>(kMapHeight);
    map.texelWorldSize = std::max(texelAcross, texelUp);
    // Moves the centre by whole texels, so that an unmoved edge falls on the same texels when the
    // box shifts without changing size.
    const float centreX = std::round(0.5f * (low.x + high.x) / texelAcross) * texelAcross;
    const float centreY = std::round(0.5f * (low.y + high.y) / texelUp) * texelUp;
    // Leaves a metre at either end: for depths 10 to 30, nearest is 9 and depth is 22, so 9 lands
    // on -1 and 31 on 1.
    const float nearest = low.z - 1.0f;
    const float depth = high.z - nearest + 1.0f;
    // Rows: x and y across the map, z along the light into [-1, 1].
    glm::mat4 m(0.0f);
    // GLM indexes the column first, so m[i][0] is the first row's factor for world axis i.
    for (int i = 0; i < 3; ++i) {
        m[i][0] = axes.right[i] / halfWidth;
        m[i][1] = axes.up[i] / halfHeight;
        m[i][2] = 2.0f * axes.along[i] / depth;
    }
    m[3][0] = -centreX / halfWidth;
    m[3][1] = -centreY / halfHeight;
    m[3][2] = -2.0f * nearest / depth - 1.0f;
    m[3][3] = 1.0f;
    map.lightViewProjection = m;
    map.reach = ReachOf(sunDirection, 2.0f * map.texelWorldSize);
}

glm::vec4 ShadowPass::ReachOf(const engine::Vector3& sunDirection, float margin) const {
    // How far along x and z a shadow falls for each metre its caster stands above the ground.
    const glm::vec3 along = glm::normalize(sunDirection);
    // Light falling at 45 degrees along x drifts 1 m per metre of height. The lower limit also
    // keeps the divisor positive when the direction is level or points upwards.
    const glm::vec2 drift = glm::vec2(along.x, along.z) / std::max(-along.y, kLowestSun);
    const glm::vec3 snappedLow = SnappedLow(low_);
    const glm::vec3 snappedHigh = SnappedHigh(high_);
    const glm::vec2 low(snappedLow.x, snappedLow.z);
    const glm::vec2 high(snappedHigh.x, snappedHigh.z);
    const glm::vec2 fallen = drift * std::max(snappedHigh.y, 0.0f);
    // The drift can have either sign, so each end takes the farther of the footprint and its
    // shifted copy: 0 to 8 with a shift of -12 reaches from -12 to 8 before the margin.
    const glm::vec2 reachLow = glm::min(low, low + fallen) - margin;
    const glm::vec2 reachHigh = glm::max(high, high + fallen) + margin;
    return {reachLow.x, reachLow.y, reachHigh.x, reachHigh.y};
}

bool ShadowPass::FitsStill(const engine::Vector3& sunDirection) const {
    if (!hasCasters_) {
        return still_.reach.x > still_.reach.z;  // the still map was drawn empty too
    }
    // A scratch map that owns no GL objects; Fit writes just its matrix, texel size and reach.
    Map fitted;
    Fit(sunDirection, fitted);
    return fitted.lightViewProjection == still_.lightViewProjection;
}

// Draws into whatever framebuffer and viewport the caller has set, and leaves the depth program in
// use.
void ShadowPass::DrawCasters(const Map& map, const MeshBatch& casters,
                             const MeshLibrary& meshes) const {
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    depthProgram_.Use();
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE,
                       glm::value_ptr(map.lightViewProjection));
    meshes.Bind();
    casters.DrawCasters(meshes);
    // Both states are switched off, not restored, so a caller that wants either on must set it
    // again.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_CLAMP);
}

void ShadowPass::RenderStill(const engine::Vector3& sunDirection, const MeshBatch& casters,
                             const MeshLibrary& meshes) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
    glViewport(0, 0, kMapWidth, kMapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (hasCasters_) {
        Fit(sunDirection, still_);
        DrawCasters(still_, casters, meshes);
    } else {
        // Low above high marks the map as empty, which FitsStill looks for.
        still_.reach = {1.0f, 1.0f, -1.0f, -1.0f};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ShadowPass::RenderMoving(const MeshBatch& casters, const MeshLibrary& meshes) {
    Map& spare = maps_[1 - ready_];
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    // A depth blit needs matching depth formats and GL_NEAREST; the formats match because MakeMap
    // makes every map.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, spare.framebuffer);
    glBlitFramebuffer(0, 0, kMapWidth, kMapHeight, 0, 0, kMapWidth, kMapHeight, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, spare.framebuffer);
    glViewport(0, 0, kMapWidth, kMapHeight);
    // The copied depths hold only for the box they were drawn in, so the moving casters must use
    // that same matrix.
    spare.lightViewProjection = still_.lightViewProjection;
    spare.texelWorldSize = still_.texelWorldSize;
    spare.reach = still_.reach;
    if (hasCasters_) {
        DrawCasters(spare, casters, meshes);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Swapped after the drawing, so Bind and the getters move on to the new map together.
    ready_ = 1 - ready_;
    drawn_ = true;
}

void ShadowPass::Bind() const {
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, maps_[ready_].texture);
    // Goes back to unit 0 so that later texture binds do not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

ShadowUniforms::ShadowUniforms(const ShaderProgram& program)
    : lightViewProjection_(program.Uniform("uLightViewProjection")),
      offset_(program.Uniform("uShadowOffset")),
      reach_(program.Uniform("uShadowReach")) {
    // glUniform1i acts on the program in use, so the program is made current first and stays so
    // afterwards. The unit is fixed, so setting it once is enough.
    program.Use();
    glUniform1i(program.Uniform("uShadowMap"), ShadowPass::kTextureUnit);
}

void ShadowUniforms::Set(const ShadowPass& shadow) const {
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE,
                       glm::value_ptr(shadow.lightViewProjection()));
    // A texel of 0.1 m gives an offset of 0.15 m.
    glUniform1f(offset_, kShadowOffsetTexels * shadow.texelWorldSize());
    const glm::vec4& reach = shadow.reach();
    glUniform4f(reach_, reach.x, reach.y, reach.z, reach.w);
}

}  // namespace render
