/*
 * Draws the ground, hills, sky and clouds without vertex buffers: the vertex shaders work out each
 * corner from gl_VertexID, so the draw ranges here must agree with the ranges the shaders test.
 * Ground programs are built on first use, by pattern and with or without shadows; one far program
 * serves hills and sky, and another the clouds. DrawGroundAndSky draws the shadowed ground, the
 * whole ground, the hills with the sky, then the clouds. Uniforms go to the program in use, so
 * each program is bound before its values are set.
 */
#include "render/BackdropPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "render/MeshBatch.h"
#include "render/MeshPrograms.h"
#include "render/ShadowPass.h"
#include "render/SurfaceShading.h"

namespace render {
namespace {

// The vertex shader tells the parts apart by number, in this order: the shadow reach is 0 to 5,
// the ground 6 to 11, the hills 12 to 1163 and the sky 1164 to 1175. A changed count moves all the
// ranges after it, in the shader too.
constexpr int kReachVertices = 6;   // the ground where shadows can fall
constexpr int kGroundVertices = 6;  // all of it
constexpr int kSkyVertices = 12;
// Written out again as a literal in the vertex shader. If only one of them changes, the draw calls
// and the shader disagree on where the sky begins.
constexpr int kHillSegments = 96;                     // around each ridge
constexpr int kHillVertices = 2 * kHillSegments * 6;  // two ridges of quads
// Has to equal kPuffs in the cloud vertex shader, which divides the vertex number by it to find
// the cloud.
constexpr int kPuffsPerCloud = 4;
// Full cover draws 16 * 4 * 6 = 384 vertices.
constexpr int kMostClouds = 16;  // at full cover

// Every corner from the vertex number alone: first the ground's two triangles, then two ridges
// of hills standing on a ring round the eye (their feet below the ground, which hides them up
// to where its square ends), then the sky's two bands of two triangles each. Only the ground
// has work to do per pixel; the hills and the sky take their colours from their corners.
constexpr std::string_view kVertexStart = R"(#version 330 core
)";

// The wave weights in Ridge add up to at most 0.4 around a base of 0.6, so a crest stays between
// 0.2 and 1 times uHillHeight * scale and never dips below the eye's level while the height is
// positive. The azimuth is multiplied by whole numbers, so the ridge meets itself after a full
// turn. kBandTop comes to 0.8: the sky's gradient fills the lower nine tenths of the screen and
// the plain band the rest.
constexpr std::string_view kVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uGroundSize;
uniform vec3 uSkyLow;
uniform vec3 uSkyHigh;
uniform vec3 uHills;
uniform float uHillHeight;
uniform vec4 uShadowReach;
uniform vec3 uSunDirection;
out vec3 vColor;
out vec3 vWorld;
out vec3 vShadow;
flat out int vKind;
const vec2 kCorners[6] = vec2[](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
const float kBandTop = 0.9 * 2.0 - 1.0;
const int kHillSegments = 96;
const int kHillVertices = 2 * kHillSegments * 6;
const float kTwoPi = 6.2831853;
// A ridge's crest (as a slope above the horizon) at an azimuth: a few waves.
float Ridge(float azimuth, vec3 phase, float scale) {
    return uHillHeight * scale * (0.6 + 0.22 * sin(3.0 * azimuth + phase.x) +
                                  0.12 * sin(7.0 * azimuth + phase.y) +
                                  0.06 * sin(17.0 * azimuth + phase.z));
}
void main() {
    vWorld = vec3(0.0);
    vShadow = vec3(0.0);
    if (gl_VertexID < 12) {
        vec2 unit = kCorners[gl_VertexID % 6];
        vec2 corner = gl_VertexID < 6 ? mix(uShadowReach.xy, uShadowReach.zw, unit)
                                      : (unit - 0.5) * uGroundSize;
        vKind = 0;
        vColor = vec3(0.0);
        vWorld = vec3(corner.x, 0.0, corner.y);
        vShadow = ShadowCoord(vWorld, vec3(0.0, 1.0, 0.0), -uSunDirection);
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
        return;
    }
    int hill = gl_VertexID - 12;
    if (hill < kHillVertices) {
        bool far = hill < kHillSegments * 6;
        int segment = (hill / 6) % kHillSegments;
        vec2 corner = kCorners[hill % 6];
        float azimuth = (float(segment) + corner.x) * kTwoPi / float(kHillSegments);
        float radius = far ? 950.0 : 850.0;
        float crest = far ? Ridge(azimuth, vec3(0.7, 2.1, 4.0), 1.0)
                          : Ridge(azimuth + 1.3, vec3(2.5, 0.3, 1.3), 0.6);
        float y = corner.y > 0.5 ? uEye.y + radius * crest : -40.0;
        vec3 ridge = mix(uHills, uSkyLow, far ? 0.55 : 0.25);
        vKind = 1;
        vColor = corner.y > 0.5 ? ridge : mix(ridge, uSkyLow, 0.25);
        gl_Position = uViewProjection *
                      vec4(uEye.x + radius * cos(azimuth), y, uEye.z + radius * sin(azimuth), 1.0);
        return;
    }
    int sky = hill - kHillVertices;
    bool gradient = sky < 6;
    vec2 corner = kCorners[sky % 6];
    float y = gradient ? mix(-1.0, kBandTop, corner.y) : mix(kBandTop, 1.0, corner.y);
    vKind = 1;
    vColor = gradient && corner.y == 0.0 ? uSkyLow : uSkyHigh;
    gl_Position = vec4(corner.x * 2.0 - 1.0, y, 1.0, 1.0);  // on the far plane
}
)";

// The ground's own program: the hills and sky, drawn by the far program, must not pay for it
// (the software renderer runs both sides of a branch).
constexpr std::string_view kGroundFragment = R"(
uniform vec3 uEye;
uniform vec3 uGround;
uniform vec3 uAmbient;
uniform vec3 uSunOnGround;
uniform vec3 uSkyLow;
uniform vec3 uHills;
in vec3 vWorld;
in vec3 vShadow;
out vec4 fragColor;
const float kHazeNear = 250.0;
const float kHazeFar = 900.0;
void main() {
    vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 tint = SurfaceTint(PATTERN, vWorld, up);  // folded to the one pattern
#ifdef SHADOWED
    float sun = SunVisibility(vShadow);
#else
    float sun = 1.0;
#endif
    vec3 ground = uGround * tint * (uAmbient + uSunOnGround * sun);
    // Far off the meadow fades into the haze the far hills stand in.
    vec2 away = vWorld.xz - uEye.xz;
    float haze = clamp((dot(away, away) - kHazeNear * kHazeNear) /
                       (kHazeFar * kHazeFar - kHazeNear * kHazeNear), 0.0, 1.0);
    fragColor = vec4(mix(ground, mix(uHills, uSkyLow, 0.55), haze * 0.8), 1.0);
}
)";

// Soft clouds low in the sky: each a few overlapping flattened puffs facing the eye, on a ring
// just inside the far plane (behind the hills), placed by a hash of their number. They fade out
// before the sky's top band, which keeps the zenith colour.
constexpr std::string_view kCloudVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out float vFade;
const vec2 kCorners[6] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
const int kPuffs = 4;
const float kDistance = 990.0;
float Hash(float n) { return fract(sin(n * 12.9898 + 4.1414) * 43758.5453); }
void main() {
    int cloud = gl_VertexID / (kPuffs * 6);
    int puff = (gl_VertexID / 6) % kPuffs;
    float c = float(cloud);
    float p = float(puff);
    float azimuth = Hash(c + 0.17) * 6.2831853 + (p - 1.5) * (0.035 + 0.02 * Hash(c + 0.61));
    float elevation = 0.05 + 0.11 * Hash(c + 0.33) + 0.012 * Hash(c * 7.0 + p);
    float size = kDistance * (0.03 + 0.025 * Hash(c * 3.0 + p + 0.9)) * (p == 1.0 || p == 2.0 ? 1.3 : 1.0);
    vec3 direction = vec3(cos(azimuth) * cos(elevation), sin(elevation), sin(azimuth) * cos(elevation));
    vLocal = kCorners[gl_VertexID % 6];
    vec3 at = uEye + direction * kDistance + (uRight * vLocal.x + uUp * vLocal.y * 0.5) * size;
    gl_Position = uViewProjection * vec4(at, 1.0);
    float screenY = gl_Position.y / gl_Position.w;
    vFade = 1.0 - smoothstep(0.45, 0.7, screenY);
}
)";

// The squared distance from the puff's centre sets the softness: solid up to 0.15, clear from 1
// on. At a quad's corners it is 2, so the square outline does not show.
constexpr std::string_view kCloudFragment = R"(#version 330 core
uniform vec4 uClouds;
in vec2 vLocal;
in float vFade;
out vec4 fragColor;
void main() {
    float soft = 1.0 - smoothstep(0.15, 1.0, dot(vLocal, vLocal));
    fragColor = vec4(uClouds.rgb, uClouds.a * soft * vFade);
}
)";

// Reads only the colour from the shared vertex shader, whose world and shadow outputs serve the
// ground programs.
constexpr std::string_view kFarFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The order matters: GLSL wants #version first, and a function must be declared before it is
// called, so the shadow piece goes ahead of the body that calls ShadowCoord.
std::string VertexSource() {
    std::string source(kVertexStart);
    source += kShadowCoord;
    source += kVertex;
    return source;
}

// The defines come after #version and before the code that tests them. Pattern 2 with shadows
// starts with "#define PATTERN 2" and "#define SHADOWED". With the pattern fixed at compile time,
// each combination needs a program of its own.
std::string GroundFragmentSource(std::size_t pattern, bool shadowed) {
    std::string source = "#version 330 core\n";
    source += "#define PATTERN " + std::to_string(pattern) + "\n";
    if (shadowed) {
        source += "#define SHADOWED\n";
    }
    source += kShadowSampling;
    source += kSurfacePatterns;
    source += kGroundFragment;
    return source;
}

void SetColor(int location, const engine::Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

}  // namespace

// The values meet the members of Locations by position, so this order has to follow the struct's
// declaration.
BackdropPass::Locations BackdropPass::LocationsOf(const ShaderProgram& program) {
    return {program.Uniform("uViewProjection"), program.Uniform("uEye"),
            program.Uniform("uGroundSize"),     program.Uniform("uGround"),
            program.Uniform("uAmbient"),        program.Uniform("uSunOnGround"),
            program.Uniform("uSunDirection"),   program.Uniform("uSkyLow"),
            program.Uniform("uSkyHigh"),        program.Uniform("uHills"),
            program.Uniform("uHillHeight")};
}

BackdropPass::Ground::Ground(std::size_t pattern, bool shadowed)
    : program(VertexSource(), GroundFragmentSource(pattern, shadowed)),
      at(LocationsOf(program)),
      shadow(program) {
    glUniform1f(at.groundSize, kGroundSize);
}

// Members are built in the order of their declaration, not of this list, so far_ and clouds_ must
// be declared before the locations looked up in them.
BackdropPass::BackdropPass()
    : far_(VertexSource(), kFarFragment),
      farAt_(LocationsOf(far_)),
      clouds_(kCloudVertex, kCloudFragment),
      cloudsAt_{clouds_.Uniform("uViewProjection"), clouds_.Uniform("uEye"),
                clouds_.Uniform("uRight"), clouds_.Uniform("uUp"), clouds_.Uniform("uClouds")} {
    // A core profile context draws nothing without a bound vertex array, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &emptyArray_);
    // glUniform writes to the program in use, hence the bind. The size stays stored in the
    // program, so no later draw sets it again.
    far_.Use();
    glUniform1f(farAt_.groundSize, kGroundSize);
}

// Builds the program the first time a combination is asked for and keeps it, so the first frame
// with a new pattern pays for the compiling.
const BackdropPass::Ground& BackdropPass::GroundFor(engine::SurfacePattern pattern,
                                                    bool shadowed) const {
    // A value past the last pattern is drawn as the last one, which keeps the index below inside
    // the table.
    const std::size_t kind =
        std::min(static_cast<std::size_t>(pattern), MeshBatch::kPatternCount - 1);
    // Two slots for a pattern, the plain one first: pattern 3 has slots 6 (plain) and 7
    // (shadowed).
    std::unique_ptr<Ground>& ground = grounds_[2 * kind + (shadowed ? 1 : 0)];
    if (!ground) {
        ground = std::make_unique<Ground>(kind, shadowed);
    }
    return *ground;
}

// Deleting needs the GL context, so the pass has to go before the context does.
BackdropPass::~BackdropPass() {
    glDeleteVertexArrays(1, &emptyArray_);
}

// The colour of a level face under sun and ambient light. The absolute value makes a direction
// towards the sun and one away from it count alike. Direction (0, -3, 4) gives a diffuse of 3 / 5
// = 0.6; with sunlight 1 and ambient 0.3, a ground channel of 0.5 becomes 0.5 * 0.9 = 0.45. The
// small floor avoids a division by zero, so a zero direction leaves the ambient part alone.
engine::Color BackdropPass::LitGround(const engine::Color& ground,
                                      const engine::Vector3& sunDirection,
                                      const engine::Color& sunLight, const engine::Color& ambient) {
    const float diffuse = std::abs(sunDirection.y) / std::max(glm::length(sunDirection), 1e-6f);
    return {ground.r * (ambient.r + sunLight.r * diffuse),
            ground.g * (ambient.g + sunLight.g * diffuse),
            ground.b * (ambient.b + sunLight.b * diffuse), ground.a};
}

// Sets what the ground and far programs have in common. The locations must belong to the program
// in use, or the values land in the wrong one.
void BackdropPass::SetShared(const Locations& at, const glm::mat4& viewProjection,
                             const engine::Vector3& eye, const Look& look) {
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(at.eye, eye.x, eye.y, eye.z);
    SetColor(at.skyLow, look.skyLow);
    SetColor(at.skyHigh, look.skyHigh);
    SetColor(at.hills, look.horizon.hills);
    glUniform1f(at.hillHeight, look.horizon.hillHeight);
}

void BackdropPass::SetGround(const Locations& at, const glm::mat4& viewProjection,
                             const engine::Vector3& eye, const Look& look) {
    SetShared(at, viewProjection, eye, look);
    SetColor(at.ground, look.groundColor);
    SetColor(at.ambient, look.ambient);
    // Not clamped: a channel of 0.8 at intensity 1.5 gives 1.2.
    const engine::Color sunLight{look.sun.color.r * look.sun.intensity,
                                 look.sun.color.g * look.sun.intensity,
                                 look.sun.color.b * look.sun.intensity, 1.0f};
    // The ground's own colour factored out: what the sun adds on a level face.
    SetColor(at.sunOnGround, LitGround({1.0f, 1.0f, 1.0f, 1.0f}, look.sun.direction, sunLight, {}));
    glUniform3f(at.sunDirection, look.sun.direction.x, look.sun.direction.y, look.sun.direction.z);
}

void BackdropPass::DrawGroundAndSky(const glm::mat4& viewProjection, const View& view,
                                    const Look& look, const ShadowPass& shadow) const {
    glBindVertexArray(emptyArray_);
    // Where shadows can fall first, with the shadowed program; the rest of the ground after it,
    // pushed back a little so that it never covers what was just drawn.
    const glm::vec4& reach = shadow.reach();
    // The reach holds the low x and z, then the high ones. When it is empty this draw is skipped,
    // and the plain ground below covers everything by itself.
    if (reach.x < reach.z && reach.y < reach.w) {
        const Ground& shadowed = GroundFor(look.groundPattern, true);
        shadowed.program.Use();
        SetGround(shadowed.at, viewProjection, view.eye, look);
        shadowed.shadow.Set(shadow);
        glDrawArrays(GL_TRIANGLES, 0, kReachVertices);
    }
    const Ground& ground = GroundFor(look.groundPattern, false);
    ground.program.Use();
    SetGround(ground.at, viewProjection, view.eye, look);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 4.0f);
    glDrawArrays(GL_TRIANGLES, kReachVertices, kGroundVertices);
    // Polygon offset is context-wide state; left on, it would also shift the hills and whatever is
    // drawn later.
    glDisable(GL_POLYGON_OFFSET_FILL);
    far_.Use();
    SetShared(farAt_, viewProjection, view.eye, look);
    // Hills and sky lie next to each other in the numbering, so one call starting at 12 draws all
    // 1164 of their vertices.
    glDrawArrays(GL_TRIANGLES, kReachVertices + kGroundVertices, kHillVertices + kSkyVertices);
    // Last, because the puffs blend with the colours already on the screen.
    DrawClouds(viewProjection, view, look.horizon);
}

void BackdropPass::DrawClouds(const glm::mat4& viewProjection, const View& view,
                              const engine::Horizon& horizon) const {
    // Cover is clamped and rounded to whole clouds: 0.5 gives 8, anything above 1 gives 16, and
    // 0.03 comes to 0.48, which rounds to none.
    const int clouds = static_cast<int>(
        std::lround(std::clamp(horizon.cloudCover, 0.0f, 1.0f) * static_cast<float>(kMostClouds)));
    if (clouds == 0 || horizon.clouds.a <= 0.0f) {
        return;
    }
    clouds_.Use();
    glUniformMatrix4fv(cloudsAt_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(cloudsAt_.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(cloudsAt_.right, view.right.x, view.right.y, view.right.z);
    glUniform3f(cloudsAt_.up, view.up.x, view.up.y, view.up.z);
    glUniform4f(cloudsAt_.clouds, horizon.clouds.r, horizon.clouds.g, horizon.clouds.b,
                horizon.clouds.a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The puffs overlap and have clear edges. If they wrote depth, the invisible corner of one
    // could cut a piece out of another behind it. Afterwards depth writes are on and blending is
    // off, whatever they were before.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, clouds * kPuffsPerCloud * 6);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the sky alone, from vertex 1164 on, with no hills or clouds. The sky's corners are placed
// directly on the screen and read just these two colours, so no camera values need setting.
void BackdropPass::DrawSky(const engine::Color& skyLow, const engine::Color& skyHigh) const {
    glBindVertexArray(emptyArray_);
    far_.Use();
    SetColor(farAt_.skyLow, skyLow);
    SetColor(farAt_.skyHigh, skyHigh);
    glDrawArrays(GL_TRIANGLES, kReachVertices + kGroundVertices + kHillVertices, kSkyVertices);
}

}  // namespace render
