#pragma once
// What lies behind everything: the meadow the castles stand on, a flat square on y = 0 painted
// with the ground material's pattern, lit by the sun and shadowed by what stands on it, fading
// into the horizon's haze far off; and the sky, a full-screen vertical gradient from the sky
// material's "_ColorLow" at the bottom of the view to its "_ColorHigh" at nine tenths of the
// height and above, on the far plane, with two ridges of far hills all round the horizon and
// soft clouds low in the gradient (never in the top band, which stays the zenith colour).
//
// Both are one draw with one program, the ground's triangles before the sky's, made after the
// solid meshes with depth testing (GL_LEQUAL): the software renderer then skips every pixel a
// castle already covers, and the sky every pixel the ground does. The hills and clouds are
// worked out per pixel from the view ray, so they cost only where sky shows.

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEnvironment.h"
#include "render/ShaderProgram.h"

namespace render {

class ShadowPass;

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

    void DrawGroundAndSky(const glm::mat4& viewProjection, const engine::Vector3& eye,
                          const Look& look, const ShadowPass& shadow) const;
    // Without a camera there is no ground to place, nor a horizon.
    void DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const;

private:
    struct Locations {
        int viewProjection;
        int inverseViewProjection;
        int eye;
        int hasView;
        int groundSize;
        int ground;
        int groundPattern;
        int ambient;
        int sunOnGround;
        int sunDirection;
        int skyLow;
        int skyHigh;
        int hills;
        int hillHeight;
        int clouds;
        int cloudCover;
        int lightViewProjection;
        int shadowOffset;
        int shadowTexel;
    };

    void SetSky(const engine::Color& skyLow, const engine::Color& skyHigh) const;

    ShaderProgram program_;
    Locations at_;
    unsigned emptyArray_ = 0;  // a core context draws only with a vertex array bound
};

}  // namespace render
