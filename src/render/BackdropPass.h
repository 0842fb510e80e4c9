#pragma once
// What lies behind everything: the meadow the castles stand on, a flat square on y = 0 painted
// with the ground material's pattern, lit by the sun and shadowed by what stands on it, fading
// into haze far off; two ridges of far hills on a ring round the eye; the sky, a full-screen
// vertical gradient from the sky material's "_ColorLow" at the bottom of the view to its
// "_ColorHigh" at nine tenths of the height and above, on the far plane; and a few soft clouds
// low in it, blended over it (never in the top band, which keeps the zenith colour).
//
// Ground, hills and sky are drawn in that order from the vertex number alone, after the solid
// meshes with depth testing (GL_LEQUAL): the software renderer then skips every pixel a castle
// already covers, the hills every pixel the ground does, and the sky every pixel either does.
// Only the ground works per pixel, with programs of its own (one per pattern), and only the stretch
// of it where shadows can fall samples the shadow map (the software renderer runs both sides of a
// branch, so the rest is a draw of its own); the hills and sky take their colours from their
// corners, and the clouds cost only the pixels they cover.

#include <array>
#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEnvironment.h"
#include "render/MeshBatch.h"
#include "render/ShaderProgram.h"
#include "render/ShadowPass.h"

namespace render {

class BackdropPass {
public:
    static constexpr float kGroundSize = 2000.0f;  // metres along x and z, centred on the origin

    // What the backdrop of one view is drawn from.
    struct Look {
        engine::Color groundColor;
        engine::SurfacePattern groundPattern = engine::SurfacePattern::Plain;
        engine::Color skyLow;
        engine::Color skyHigh;
        engine::Horizon horizon;
        engine::DirectionalLight sun;
        engine::Color ambient;
    };

    BackdropPass();
    ~BackdropPass();
    BackdropPass(const BackdropPass&) = delete;
    BackdropPass& operator=(const BackdropPass&) = delete;

    // The ground's colour under the sun and the ambient light; it faces straight up and, as
    // every face, takes light from either side.
    static engine::Color LitGround(const engine::Color& ground, const engine::Vector3& sunDirection,
                                   const engine::Color& sunLight, const engine::Color& ambient);

    // Where the view is from and how it is turned.
    struct View {
        engine::Vector3 eye;
        engine::Vector3 right;
        engine::Vector3 up;
    };

    void DrawGroundAndSky(const glm::mat4& viewProjection, const View& view, const Look& look,
                          const ShadowPass& shadow) const;
    // Without a camera there is no ground to place, nor hills or clouds.
    void DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const;

private:
    struct Locations {
        int viewProjection;
        int eye;
        int groundSize;
        int ground;
        int ambient;
        int sunOnGround;
        int sunDirection;
        int skyLow;
        int skyHigh;
        int hills;
        int hillHeight;
    };
    struct CloudLocations {
        int viewProjection;
        int eye;
        int right;
        int up;
        int clouds;
    };

    static Locations LocationsOf(const ShaderProgram& program);
    // The uniforms the vertex stage of both programs reads, on the program in use.
    static void SetShared(const Locations& at, const glm::mat4& viewProjection,
                          const engine::Vector3& eye, const Look& look);
    static void SetGround(const Locations& at, const glm::mat4& viewProjection,
                          const engine::Vector3& eye, const Look& look);
    void DrawClouds(const glm::mat4& viewProjection, const View& view,
                    const engine::Horizon& horizon) const;

    // The ground's pattern and light, with the shadow or without it (where none can fall).
    struct Ground {
        Ground(std::size_t pattern, bool shadowed);
        ShaderProgram program;
        Locations at;
        ShadowUniforms shadow;
    };
    // One program per pattern, as the solid meshes have, made the first time a look asks.
    const Ground& GroundFor(engine::SurfacePattern pattern, bool shadowed) const;

    mutable std::array<std::unique_ptr<Ground>, 2 * MeshBatch::kPatternCount> grounds_;
    ShaderProgram far_;  // hills and sky in their corners' colours
    Locations farAt_;
    ShaderProgram clouds_;
    CloudLocations cloudsAt_;
    unsigned emptyArray_ = 0;  // a core context draws only with a vertex array bound
};

}  // namespace render
