/*
 * Assembles the GLSL sources for mesh drawing from shared pieces and sets the frame's uniforms on
 * the resulting programs. The constructor builds one solid program for each pattern and one for
 * see-through instances, and each Lit keeps its uniform locations beside its program. SetFrame has
 * to run before the frame's meshes are drawn; after that, UseSolid or UseSeeThrough picks the
 * program for the instances that follow.
 */
#include "render/MeshPrograms.h"

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/gtc/type_ptr.hpp>

#include "render/SurfaceShading.h"

namespace render {
namespace {

// GLSL wants the version line ahead of all other code, so this leads each joined source.
constexpr std::string_view kVersion = "#version 330 core\n";

// Attribute locations as MeshLibrary sets them up.
constexpr std::string_view kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aShading;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
)";

// Faces are drawn from both sides, so light whichever side faces the sun; what the sun's
// shadow map says lies behind a caster gets the ambient light only.
constexpr std::string_view kLight = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 Light(vec3 normal, vec3 shadowCoord) {
    float diffuse = abs(dot(normalize(normal), -uLightDirection));
    return uAmbient + uLightColor * diffuse * SunVisibility(shadowCoord);
}
)";

// Shading arrives as a float and is rounded by adding a half before the cut to int, so a value
// slightly under 1 still reads as 1. It is passed on flat because integers cannot be interpolated.
// The normal is left unnormalised here, as Light normalises it after interpolation.
constexpr std::string_view kSolidVertex = R"(
out vec3 vNormal;
out vec3 vWorld;
out vec3 vShadow;
out vec4 vColor;
flat out int vShading;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vShading = int(aShading + 0.5);
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vShadow = ShadowCoord(vWorld, vNormal, -uLightDirection);
    gl_Position = uViewProjection * world;
}
)";

// PATTERN is a compile-time number, so the program for pattern 0 holds no tint call at all.
// Shading other than 0 takes full light: a colour of 0.5 with a tint of 0.8 comes out as 0.4.
// Light and tint leave alpha alone.
constexpr std::string_view kSolidFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vShadow;
in vec4 vColor;
flat in int vShading;
out vec4 fragColor;
void main() {
    vec3 light = vShading == 0 ? Light(vNormal, vShadow) : vec3(1.0);
#if PATTERN == 0
    vec3 tint = vec3(1.0);
#else
    vec3 tint = SurfaceTint(PATTERN, vWorld, vNormal);  // folded to the one pattern
#endif
    fragColor = vec4(vColor.rgb * tint * light, vColor.a);
}
)";

// vLocal is the position before the model matrix, so the disc test works in the quad's own units,
// whatever its pose or scale.
constexpr std::string_view kSeeThroughVertex = R"(
out vec3 vNormal;
out vec3 vShadow;
out vec2 vLocal;
out vec4 vColor;
flat out int vShading;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vLocal = aPosition.xy;
    vColor = aColor;
    vShading = int(aShading + 0.5);
    vec4 world = aModel * vec4(aPosition, 1.0);
    vShadow = ShadowCoord(world.xyz, vNormal, -uLightDirection);
    gl_Position = uViewProjection * world;
}
)";

// The quad reaches 0.5 from its middle and 0.25 is that radius squared, which spares a square
// root. The point (0.3, 0.3) gives 0.18 and stays; the corner (0.5, 0.5) gives 0.5 and is cut.
constexpr std::string_view kSeeThroughFragment = R"(
in vec3 vNormal;
in vec3 vShadow;
in vec2 vLocal;
in vec4 vColor;
flat in int vShading;
out vec4 fragColor;
void main() {
    if (vShading == 2 && dot(vLocal, vLocal) > 0.25) {
        discard;
    }
    vec3 light = vShading == 0 ? Light(vNormal, vShadow) : vec3(1.0);
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// The order of the parts counts, since GLSL needs a function or input declared above its use.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string source;
    for (std::string_view part : parts) {
        source += part;
    }
    return source;
}

}  // namespace

// The program is declared first in the struct and so is built first; the lookups after it need it
// linked.
MeshPrograms::Lit::Lit(std::string_view vertex, std::string_view fragment)
    : program(vertex, fragment),
      viewProjection(program.Uniform("uViewProjection")),
      lightDirection(program.Uniform("uLightDirection")),
      lightColor(program.Uniform("uLightColor")),
      ambient(program.Uniform("uAmbient")),
      shadow(program) {}

void MeshPrograms::Lit::Set(const glm::mat4& frameViewProjection,
                            const engine::DirectionalLight& sun, const engine::Color& frameAmbient,
                            const ShadowPass& frameShadow) const {
    // glUniform calls write to the program in use, so this comes before them.
    program.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(frameViewProjection));
    glUniform3f(lightDirection, sun.direction.x, sun.direction.y, sun.direction.z);
    // Intensity is folded into the colour, and the result may pass 1: 0.8 at intensity 1.5 is sent
    // as 1.2.
    glUniform3f(lightColor, sun.color.r * sun.intensity, sun.color.g * sun.intensity,
                sun.color.b * sun.intensity);
    glUniform3f(ambient, frameAmbient.r, frameAmbient.g, frameAmbient.b);
    shadow.Set(frameShadow);
}

MeshPrograms::Lit MeshPrograms::SolidFor(std::size_t pattern) {
    // Goes right after the version line, ahead of the fragment code whose #if tests it.
    const std::string define = "#define PATTERN " + std::to_string(pattern) + "\n";
    return Lit(
        Joined({kVersion, kMeshInputs, kShadowCoord, kSolidVertex}),
        Joined({kVersion, define, kShadowSampling, kSurfacePatterns, kLight, kSolidFragment}));
}

// Lit has no default constructor, so this list must name as many patterns as kPatternCount or it
// will not compile.
MeshPrograms::MeshPrograms()
    : solids_{SolidFor(0), SolidFor(1), SolidFor(2), SolidFor(3), SolidFor(4)},
      seeThrough_(Joined({kVersion, kMeshInputs, kShadowCoord, kSeeThroughVertex}),
                  Joined({kVersion, kShadowSampling, kLight, kSeeThroughFragment})) {}

void MeshPrograms::SetFrame(const glm::mat4& viewProjection, const engine::DirectionalLight& sun,
                            const engine::Color& ambient, const ShadowPass& shadow) {
    // Uniform values belong to a single program, so each one needs its own copy. This changes the
    // program in use, so callers choose theirs afterwards.
    for (const Lit& solid : solids_) {
        solid.Set(viewProjection, sun, ambient, shadow);
    }
    seeThrough_.Set(viewProjection, sun, ambient, shadow);
}

}  // namespace render
