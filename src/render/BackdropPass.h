#pragma once
// What lies behind everything: the meadow the castles stand on, a flat square on y = 0 in one
// colour lit by the sun, and the sky, a full-screen vertical gradient from the sky material's
// "_ColorLow" at the bottom of the view to its "_ColorHigh" at nine tenths of the height and
// above, on the far plane.
//
// Both are one draw with one program, the ground's triangles before the sky's, made after the
// solid meshes with depth testing (GL_LEQUAL): the software renderer then skips every pixel a
// castle already covers, and the sky every pixel the ground does. Colours blend between the
// vertices, so the fragment stage only passes them on.

#include "engine/core/Math.h"
#include "render/ShaderProgram.h"

namespace render {

class BackdropPass {
public:
    static constexpr float kGroundSize = 2000.0f;  // metres along x and z, centred on the origin

    BackdropPass();
    ~BackdropPass();
    BackdropPass(const BackdropPass&) = delete;
    BackdropPass& operator=(const BackdropPass&) = delete;

    // The ground's colour under the sun and the ambient light; it faces straight up and, as
    // every face, takes light from either side.
    static engine::Color LitGround(const engine::Color& ground, const engine::Vector3& sunDirection,
                                   const engine::Color& sunLight, const engine::Color& ambient);

    void DrawGroundAndSky(const glm::mat4& viewProjection, const engine::Color& ground,
                          const engine::Color& skyLow, const engine::Color& skyHigh) const;
    // Without a camera there is no ground to place.
    void DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const;

private:
    void SetColors(const engine::Color& ground, const engine::Color& skyLow,
                   const engine::Color& skyHigh) const;

    ShaderProgram program_;
    int viewProjectionLocation_;
    int groundSizeLocation_;
    int groundLocation_;
    int skyLowLocation_;
    int skyHighLocation_;
    unsigned emptyArray_ = 0;  // a core context draws only with a vertex array bound
};

}  // namespace render
