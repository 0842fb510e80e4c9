#include "render/BackdropPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

constexpr int kGroundVertices = 6;
constexpr int kSkyVertices = 12;

// Every corner from the vertex number alone: first the ground's two triangles, then the sky's
// two bands of two triangles each.
constexpr const char* kVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform float uGroundSize;
uniform vec3 uGround;
uniform vec3 uSkyLow;
uniform vec3 uSkyHigh;
out vec3 vColor;
const vec2 kCorners[6] = vec2[](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
const float kBandTop = 0.9 * 2.0 - 1.0;
void main() {
    if (gl_VertexID < 6) {
        vec2 corner = (kCorners[gl_VertexID] - 0.5) * uGroundSize;
        vColor = uGround;
        gl_Position = uViewProjection * vec4(corner.x, 0.0, corner.y, 1.0);
        return;
    }
    int sky = gl_VertexID - 6;
    bool gradient = sky < 6;
    vec2 corner = kCorners[sky % 6];
    float y = gradient ? mix(-1.0, kBandTop, corner.y) : mix(kBandTop, 1.0, corner.y);
    vColor = gradient && corner.y == 0.0 ? uSkyLow : uSkyHigh;
    gl_Position = vec4(corner.x * 2.0 - 1.0, y, 1.0, 1.0);  // on the far plane
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace

BackdropPass::BackdropPass()
    : program_(kVertex, kFragment),
      viewProjectionLocation_(program_.Uniform("uViewProjection")),
      groundSizeLocation_(program_.Uniform("uGroundSize")),
      groundLocation_(program_.Uniform("uGround")),
      skyLowLocation_(program_.Uniform("uSkyLow")),
      skyHighLocation_(program_.Uniform("uSkyHigh")) {
    glGenVertexArrays(1, &emptyArray_);
    program_.Use();
    glUniform1f(groundSizeLocation_, kGroundSize);
}

BackdropPass::~BackdropPass() {
    glDeleteVertexArrays(1, &emptyArray_);
}

engine::Color BackdropPass::LitGround(const engine::Color& ground,
                                      const engine::Vector3& sunDirection,
                                      const engine::Color& sunLight, const engine::Color& ambient) {
    const float diffuse = std::abs(sunDirection.y) / std::max(glm::length(sunDirection), 1e-6f);
    return {ground.r * (ambient.r + sunLight.r * diffuse),
            ground.g * (ambient.g + sunLight.g * diffuse),
            ground.b * (ambient.b + sunLight.b * diffuse), ground.a};
}

void BackdropPass::SetColors(const engine::Color& ground, const engine::Color& skyLow,
                             const engine::Color& skyHigh) const {
    program_.Use();
    glUniform3f(groundLocation_, ground.r, ground.g, ground.b);
    glUniform3f(skyLowLocation_, skyLow.r, skyLow.g, skyLow.b);
    glUniform3f(skyHighLocation_, skyHigh.r, skyHigh.g, skyHigh.b);
    glBindVertexArray(emptyArray_);
}

void BackdropPass::DrawGroundAndSky(const glm::mat4& viewProjection, const engine::Color& ground,
                                    const engine::Color& skyLow,
                                    const engine::Color& skyHigh) const {
    SetColors(ground, skyLow, skyHigh);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDrawArrays(GL_TRIANGLES, 0, kGroundVertices + kSkyVertices);
}

void BackdropPass::DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const {
    SetColors(engine::Color{}, skyLow, skyHigh);
    glDrawArrays(GL_TRIANGLES, kGroundVertices, kSkyVertices);
}

}  // namespace render
