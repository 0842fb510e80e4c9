#pragma once
// The sun's shadow map: the depth of every solid mesh as seen along the sun's direction, drawn
// into a depth texture four times as wide as it is high, which the mesh and ground shaders then
// compare against (see SurfaceShading).
//
// There are two maps. A frame samples the one drawn after the frame before and then draws the
// other from its own casters, after its scene: the software renderer never has to finish a map
// in the middle of a frame before it can go on, and shadows trail what casts them by one
// frame, which no eye sees. The first frame (a screenshot's only one) draws its map first. A
// still field keeps its map, and what stands still is drawn once into a third map that the
// others start from as a copy (see ShadowCasters).
//
// The light's box is fitted each frame to what casts: the bounding boxes of the solid instances
// that lie on the field (far-flung ones are left out, so one arrow in the sky does not spread the
// map's texels thin), rounded outwards to whole steps of a few metres and snapped to whole
// texels, so that edges stand still and the still map stays valid as the box grows and shrinks.
// The map's width runs along the field's long side as the sun sees it: two castles far apart on
// a narrow strip fill a wide, low map, with texels a few centimetres across (a bounding sphere
// per caster and a square map gave texels of 11 cm, and an archer's legs cast no shadow).
// Depth is clamped, so a caster above the box still shades. Acne is kept off by a slope-scaled
// polygon offset when drawing and a normal offset when sampling; both are small against the map's
// texel, so shadows stay attached to their feet.

#include <array>

#include "engine/core/Math.h"
#include "render/ShaderProgram.h"

namespace render {

class MeshBatch;
class MeshLibrary;

class ShadowPass {
public:
    // Texels across the map and up it.
    static constexpr int kMapWidth = 1024;
    static constexpr int kMapHeight = 256;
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
    // Widens the bounds by a caster's bounding box, when it lies on the field.
    void Include(const glm::vec3& centre, const glm::vec3& halfExtents);
    bool hasCasters() const { return hasCasters_; }

    // Whether the still map's light box is the one the bounds call for now.
    bool FitsStill(const engine::Vector3& sunDirection) const;
    // Fits the light's box to the bounds and draws the batch's solid instances into the still
    // map. Without casters the map is left clear: all lit.
    void RenderStill(const engine::Vector3& sunDirection, const MeshBatch& casters,
                     const MeshLibrary& meshes);
    // Copies the still map into the spare one, draws the batch's solid instances over it in
    // the same box, and makes it the one sampled. Both restore the caller's framebuffer and
    // viewport.
    void RenderMoving(const MeshBatch& casters, const MeshLibrary& meshes);
    // Whether any map has been drawn yet.
    bool drawn() const { return drawn_; }
    // Binds the map to sample to its texture unit.
    void Bind() const;

    // World to the sampled map's [-1, 1] cube.
    const glm::mat4& lightViewProjection() const { return maps_[ready_].lightViewProjection; }
    // The larger side of one of its texels in metres, for the samplers' normal offset.
    float texelWorldSize() const { return maps_[ready_].texelWorldSize; }
    // Where on x and z (low x, low z, high x, high z) its shadows can fall: the casters' bounds
    // stretched along the light down to the ground. Outside it no sample is needed.
    const glm::vec4& reach() const { return maps_[ready_].reach; }

private:
    struct Map {
        unsigned texture = 0;
        unsigned framebuffer = 0;
        glm::mat4 lightViewProjection{1.0f};
        float texelWorldSize = 1.0f;
        glm::vec4 reach{1.0f, 1.0f, -1.0f, -1.0f};  // empty
    };

    static Map MakeMap();
    void Fit(const engine::Vector3& sunDirection, Map& map) const;
    void DrawCasters(const Map& map, const MeshBatch& casters, const MeshLibrary& meshes) const;
    glm::vec4 ReachOf(const engine::Vector3& sunDirection, float margin) const;

    ShaderProgram depthProgram_;
    int viewProjectionLocation_;
    std::array<Map, 2> maps_;
    Map still_;              // what stands still, which the sampled maps start from
    std::size_t ready_ = 0;  // the map sampled now
    glm::vec3 low_{0.0f};
    glm::vec3 high_{0.0f};
    bool hasCasters_ = false;
    bool drawn_ = false;
};

// The shadow sampling uniforms of one program (see SurfaceShading).
class ShadowUniforms {
public:
    explicit ShadowUniforms(const ShaderProgram& program);
    // On the program in use.
    void Set(const ShadowPass& shadow) const;

private:
    int lightViewProjection_;
    int offset_;
    int reach_;
};

}  // namespace render
