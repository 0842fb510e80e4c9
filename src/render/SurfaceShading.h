#pragma once
// GLSL shared by the mesh programs and the ground: the sun's shadow and the surface patterns.
//
// ShadowCoord(world, normal, towardsSun), in the vertex stage, is where a point lies in the
// shadow map, pushed off its surface towards the sun by uShadowOffset metres (about a texel and
// a half), which keeps a lit face from shadowing itself. The sun's projection is orthographic,
// so the coordinate is linear across a face and interpolates exactly: the software renderer
// pays for the transform per corner instead of per pixel. SunVisibility(coord) is how much of
// the sun reaches the point, 0 to 1: one tap of the shadow map, blended over 2 x 2 texels by
// the compare sampler (more taps cost the software renderer more than the softer edge is
// worth). uShadowReach (low x, low z, high x, high z) is where on the ground shadows can fall;
// the backdrop draws only that stretch of ground with this sampling.
//
// SurfaceTint(pattern, world, normal) is a factor on the material's colour, near 1 on average so
// an authored colour keeps its look from afar: stone in running-bond blocks with mortar and a
// tint per block, wood in planks with grain, grass and bare ground in patches. Fine detail
// fades where a pixel covers more than it can show, so distant walls do not shimmer.

#include <string_view>

namespace render {

inline constexpr std::string_view kShadowCoord = R"(
uniform mat4 uLightViewProjection;
uniform float uShadowOffset;
vec3 ShadowCoord(vec3 world, vec3 normal, vec3 towardsSun) {
    vec3 n = normalize(normal);
    n = dot(n, towardsSun) < 0.0 ? -n : n;
    return (uLightViewProjection * vec4(world + n * uShadowOffset, 1.0)).xyz * 0.5 + 0.5;
}
)";

inline constexpr std::string_view kShadowSampling = R"(
uniform sampler2DShadow uShadowMap;
float SunVisibility(vec3 s) {
    if (s.z >= 1.0 || any(lessThan(s.xy, vec2(0.0))) || any(greaterThan(s.xy, vec2(1.0)))) {
        return 1.0;
    }
    return texture(uShadowMap, s);
}
)";

inline constexpr std::string_view kSurfacePatterns = R"(
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
// A face's own plane: across it first, then up it (or along z on a level face).
vec2 FacePlane(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y > a.x && a.y > a.z) {
        return p.xz;
    }
    return a.x > a.z ? p.zy : p.xy;
}
// 1 where the pattern's detail shows, 0 where a pixel spans more than `size` metres of it.
float DetailShows(vec2 q, float size) {
    vec2 w = fwidth(q);
    return 1.0 - smoothstep(0.3 * size, size, max(w.x, w.y));
}
vec3 Stone(vec3 p, vec3 n) {
    const vec2 kBlock = vec2(0.7, 0.35);
    vec2 plane = FacePlane(p, n);
    vec2 q = plane / kBlock;
    q.x += 0.5 * mod(floor(q.y), 2.0);  // running bond
    vec2 cell = floor(q);
    vec2 f = fract(q);
    vec2 toEdge = min(f, 1.0 - f) * kBlock;
    float edge = min(toEdge.x, toEdge.y);
    float aa = max(fwidth(edge), 1e-4);
    float mortar = 1.0 - smoothstep(0.025 - aa, 0.025 + aa, edge);
    float block = 0.86 + 0.26 * Hash(cell + 17.0);
    float grain = 0.92 + 0.16 * Noise(plane * 9.0);
    float detail = DetailShows(plane, 0.3);
    float tint = mix(block * grain, 0.68, mortar);
    return vec3(mix(0.97, tint, detail));
}
vec3 Wood(vec3 p, vec3 n) {
    const float kPlank = 0.18;
    vec2 plane = FacePlane(p, n);
    float across = plane.y / kPlank;
    float plank = floor(across);
    float f = fract(across);
    float edge = min(f, 1.0 - f) * kPlank;
    float aa = max(fwidth(edge), 1e-4);
    float seam = 1.0 - smoothstep(0.008 - aa, 0.008 + aa, edge);
    float grain = Noise(vec2(plane.x * 3.0 + plank * 5.3, across * 9.0));
    float tint = 0.88 + 0.22 * Hash(vec2(plank, 7.0));
    float detail = DetailShows(plane, 0.15);
    float wood = tint * (0.86 + 0.24 * grain) * (1.0 - 0.5 * seam);
    return vec3(mix(0.98, wood, detail)) * vec3(1.02, 1.0, 0.96);
}
// Patches some twenty metres wide, lighter and darker, the lightest drier in colour.
vec3 Meadow(vec2 p, float contrast, vec3 dry) {
    float patches = Noise(p * 0.05);
    float light = 0.9 + contrast * (patches - 0.5);
    return light * mix(vec3(1.0), dry, smoothstep(0.6, 0.9, patches));
}
vec3 SurfaceTint(int pattern, vec3 world, vec3 normal) {
    if (pattern == 1) {
        return Stone(world, normal);
    }
    if (pattern == 2) {
        return Wood(world, normal);
    }
    if (pattern == 3) {
        return Meadow(world.xz, 0.35, vec3(1.15, 1.05, 0.75));
    }
    if (pattern == 4) {
        return Meadow(world.xz, 0.5, vec3(0.85, 0.8, 0.72));
    }
    return vec3(1.0);
}
)";

}  // namespace render
