#include "render/BackdropPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "render/MeshPrograms.h"
#include "render/ShadowPass.h"
#include "render/SurfaceShading.h"

namespace render {
namespace {

constexpr int kGroundVertices = 6;
constexpr int kSkyVertices = 12;

// Every corner from the vertex number alone: first the ground's two triangles, then the sky's
// two bands of two triangles each. A sky corner carries its view ray as the far plane's point
// in homogeneous form, which interpolates exactly across the screen.
constexpr std::string_view kVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform mat4 uInverseViewProjection;
uniform float uGroundSize;
uniform vec3 uSkyLow;
uniform vec3 uSkyHigh;
out vec3 vColor;
out vec3 vWorld;
out vec4 vRay;
out float vBand;
flat out int vKind;
const vec2 kCorners[6] = vec2[](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
const float kBandTop = 0.9 * 2.0 - 1.0;
void main() {
    vRay = vec4(0.0, 0.0, 0.0, 1.0);
    if (gl_VertexID < 6) {
        vec2 corner = (kCorners[gl_VertexID] - 0.5) * uGroundSize;
        vKind = 0;
        vColor = vec3(0.0);
        vBand = 0.0;
        vWorld = vec3(corner.x, 0.0, corner.y);
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
        return;
    }
    int sky = gl_VertexID - 6;
    bool gradient = sky < 6;
    vec2 corner = kCorners[sky % 6];
    float y = gradient ? mix(-1.0, kBandTop, corner.y) : mix(kBandTop, 1.0, corner.y);
    vKind = 1;
    vColor = gradient && corner.y == 0.0 ? uSkyLow : uSkyHigh;
    vBand = gradient ? corner.y : 1.0;
    vWorld = vec3(0.0);
    vec2 ndc = vec2(corner.x * 2.0 - 1.0, y);
    vRay = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane
}
)";

constexpr std::string_view kFragment = R"(
uniform vec3 uEye;
uniform bool uHasView;
uniform vec3 uGround;
uniform int uGroundPattern;
uniform vec3 uAmbient;
uniform vec3 uSunOnGround;
uniform vec3 uSunDirection;
uniform vec3 uSkyLow;
uniform vec3 uHills;
uniform float uHillHeight;
uniform vec4 uClouds;
uniform float uCloudCover;
in vec3 vColor;
in vec3 vWorld;
in vec4 vRay;
in float vBand;
flat in int vKind;
out vec4 fragColor;
const float kHazeNear = 250.0;
const float kHazeFar = 1000.0;
// A ridge's height (as a slope) at an azimuth: a few waves, never below a tenth of the crest.
float Ridge(float azimuth, vec4 phase, float scale) {
    return uHillHeight * scale * (0.6 + 0.22 * sin(3.0 * azimuth + phase.x) +
                                  0.12 * sin(7.0 * azimuth + phase.y) +
                                  0.06 * sin(17.0 * azimuth + phase.z));
}
vec3 Horizon(vec3 sky) {
    vec3 d = vRay.xyz / vRay.w - uEye;
    float slope = d.y / max(length(d.xz), 1e-4);
    float azimuth = atan(d.z, d.x);
    float band = smoothstep(0.015, 0.07, slope) * (1.0 - smoothstep(0.6, 0.95, vBand));
    if (band > 0.0 && uCloudCover > 0.0) {
        // On a flattened dome rather than a flat ceiling, so clouds near the horizon are not
        // drawn out into streaks.
        vec3 ray = normalize(d);
        vec2 p = ray.xz / (ray.y + 0.3) * 2.4;
        float n = Noise(p) * 0.65 + Noise(p * 2.7 + 5.2) * 0.35;
        float cloud = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.25, n);
        sky = mix(sky, uClouds.rgb, cloud * band * uClouds.a);
    }
    float aa = max(fwidth(slope), 1e-5);
    float farRidge = Ridge(azimuth, vec4(0.7, 2.1, 4.0, 0.0), 1.0);
    sky = mix(sky, mix(uHills, uSkyLow, 0.55), 1.0 - smoothstep(farRidge - aa, farRidge + aa, slope));
    float nearRidge = Ridge(azimuth + 1.3, vec4(2.5, 0.3, 1.3, 0.0), 0.6);
    sky = mix(sky, mix(uHills, uSkyLow, 0.25), 1.0 - smoothstep(nearRidge - aa, nearRidge + aa, slope));
    return sky;
}
void main() {
    if (vKind == 0) {
        vec3 up = vec3(0.0, 1.0, 0.0);
        vec3 tint = SurfaceTint(uGroundPattern, vWorld, up);
        float sun = SunVisibility(vWorld, up, -uSunDirection);
        vec3 ground = uGround * tint * (uAmbient + uSunOnGround * sun);
        float haze = smoothstep(kHazeNear, kHazeFar, length(vWorld.xz - uEye.xz));
        fragColor = vec4(mix(ground, mix(uHills, uSkyLow, 0.55), haze * 0.8), 1.0);
        return;
    }
    fragColor = vec4(uHasView ? Horizon(vColor) : vColor, 1.0);
}
)";

std::string FragmentSource() {
    std::string source = "#version 330 core\n";
    source += kShadowSampling;
    source += kSurfacePatterns;
    source += kFragment;
    return source;
}

void SetColor(int location, const engine::Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

}  // namespace

BackdropPass::BackdropPass()
    : program_(kVertex, FragmentSource()),
      at_{program_.Uniform("uViewProjection"),
          program_.Uniform("uInverseViewProjection"),
          program_.Uniform("uEye"),
          program_.Uniform("uHasView"),
          program_.Uniform("uGroundSize"),
          program_.Uniform("uGround"),
          program_.Uniform("uGroundPattern"),
          program_.Uniform("uAmbient"),
          program_.Uniform("uSunOnGround"),
          program_.Uniform("uSunDirection"),
          program_.Uniform("uSkyLow"),
          program_.Uniform("uSkyHigh"),
          program_.Uniform("uHills"),
          program_.Uniform("uHillHeight"),
          program_.Uniform("uClouds"),
          program_.Uniform("uCloudCover"),
          program_.Uniform("uLightViewProjection"),
          program_.Uniform("uShadowOffset"),
          program_.Uniform("uShadowTexel")} {
    glGenVertexArrays(1, &emptyArray_);
    program_.Use();
    glUniform1f(at_.groundSize, kGroundSize);
    glUniform1i(program_.Uniform("uShadowMap"), ShadowPass::kTextureUnit);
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

void BackdropPass::SetSky(const engine::Color& skyLow, const engine::Color& skyHigh) const {
    program_.Use();
    SetColor(at_.skyLow, skyLow);
    SetColor(at_.skyHigh, skyHigh);
    glBindVertexArray(emptyArray_);
}

void BackdropPass::DrawGroundAndSky(const glm::mat4& viewProjection, const engine::Vector3& eye,
                                    const Look& look, const ShadowPass& shadow) const {
    SetSky(look.skyLow, look.skyHigh);
    glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(at_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(at_.eye, eye.x, eye.y, eye.z);
    glUniform1i(at_.hasView, 1);
    SetColor(at_.ground, look.groundColor);
    glUniform1i(at_.groundPattern, static_cast<int>(look.groundPattern));
    SetColor(at_.ambient, look.ambient);
    const engine::Color sunLight{look.sun.color.r * look.sun.intensity,
                                 look.sun.color.g * look.sun.intensity,
                                 look.sun.color.b * look.sun.intensity, 1.0f};
    // The ground's own colour factored out: what the sun adds on a level face.
    const engine::Color onGround =
        LitGround({1.0f, 1.0f, 1.0f, 1.0f}, look.sun.direction, sunLight, {});
    SetColor(at_.sunOnGround, onGround);
    glUniform3f(at_.sunDirection, look.sun.direction.x, look.sun.direction.y, look.sun.direction.z);
    SetColor(at_.hills, look.horizon.hills);
    glUniform1f(at_.hillHeight, look.horizon.hillHeight);
    glUniform4f(at_.clouds, look.horizon.clouds.r, look.horizon.clouds.g, look.horizon.clouds.b,
                look.horizon.clouds.a);
    glUniform1f(at_.cloudCover, look.horizon.cloudCover);
    SetShadowUniforms(shadow, at_.lightViewProjection, at_.shadowOffset, at_.shadowTexel);
    glDrawArrays(GL_TRIANGLES, 0, kGroundVertices + kSkyVertices);
}

void BackdropPass::DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const {
    SetSky(skyLow, skyHigh);
    glUniform1i(at_.hasView, 0);
    glDrawArrays(GL_TRIANGLES, kGroundVertices, kSkyVertices);
}

}  // namespace render
