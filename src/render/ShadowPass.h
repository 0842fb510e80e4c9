#pragma once
// The sun's shadow map: the depth of every solid mesh as seen along the sun's direction, drawn
// into a square depth texture before the scene, which the mesh and ground shaders then compare
// against (see ShadowSampling).
//
// The light's box is fitted each frame to what casts: the bounds of the solid instances that
// lie on the field (far-flung ones are left out, so one arrow in the sky does not spread the
// map's texels thin), rounded outwards and snapped to whole texels so that edges stand still
// as the box grows and shrinks. Depth is clamped, so a caster above the box still shades.
// Acne is kept off by a slope-scaled polygon offset when drawing and a normal offset when
// sampling; both are small against the map's texel, so shadows stay attached to their feet.

#include "engine/core/Math.h"
#include "render/ShaderProgram.h"

namespace render {

class MeshBatch;
class MeshLibrary;

class ShadowPass {
public:
    static constexpr int kMapSize = 1024;
    static constexpr int kTextureUnit = 3;  // left to the shadow map by every other pass
    // Casters are gathered within this reach of the origin, metres along x and z ...
    static constexpr float kFieldReach = 160.0f;
    // ... and from the ground up to this height.
    static constexpr float kFieldHeight = 45.0f;

    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Starts a frame's bounds empty.
    void ResetBounds();
    // Widens the bounds by a caster's bounding sphere, when it lies on the field.
    void Include(const glm::vec3& centre, float radius);
    bool hasCasters() const { return hasCasters_; }

    // Fits the light's box to the bounds and draws the batch's solid instances into the map;
    // the caller's framebuffer and viewport are restored. Without casters the map is cleared.
    void Render(const engine::Vector3& sunDirection, const MeshBatch& casters,
                const MeshLibrary& meshes);
    // Binds the map to its texture unit for the shaders that sample it.
    void Bind() const;

    // World to the map's [-1, 1] cube, as the last Render fitted it.
    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    // The width of one map texel in metres, for the samplers' normal offset.
    float texelWorldSize() const { return texelWorldSize_; }

private:
    void Fit(const engine::Vector3& sunDirection);

    ShaderProgram depthProgram_;
    int viewProjectionLocation_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    glm::vec3 low_{0.0f};
    glm::vec3 high_{0.0f};
    bool hasCasters_ = false;
    glm::mat4 lightViewProjection_{1.0f};
    float texelWorldSize_ = 1.0f;
};

}  // namespace render
