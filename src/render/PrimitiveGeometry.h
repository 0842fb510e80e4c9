#pragma once
// The vertices of the engine's unit primitives (see engine/render/MeshRenderer.h): a 1 m box,
// a sphere of 1 m diameter, a cylinder, capsule and cone 1 m wide and 2 m tall along y
// centred on the origin, a 1 m quad facing -z. Built once on the CPU, then uploaded.

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace render {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, counter-clockwise seen from outside (about the outward normal, right-handed),
    // so the closed shapes can be drawn with back faces culled.
    std::vector<std::uint32_t> indices;
};

// Segments around y and rings from pole to pole of the round shapes.
struct MeshDetail {
    int segments = 24;
    int rings = 16;
};

inline constexpr MeshDetail kFullDetail{24, 16};
// For round shapes a few pixels wide on screen, such as the joints of distant bodies.
inline constexpr MeshDetail kMediumDetail{12, 8};
inline constexpr MeshDetail kCoarseDetail{8, 4};

// How far the facets of a round shape of this detail fall inside the true surface at most,
// as a share of its radius.
float FacetDepth(MeshDetail detail);

MeshData BuildPrimitive(engine::PrimitiveMesh shape, MeshDetail detail = kFullDetail);

}  // namespace render
