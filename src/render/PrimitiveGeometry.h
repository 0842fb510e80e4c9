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
    std::vector<std::uint32_t> indices;  // triangles; drawn without face culling
};

// Segments around y and rings from pole to pole of the round shapes.
struct MeshDetail {
    int segments = 24;
    int rings = 16;
};

inline constexpr MeshDetail kFullDetail{24, 16};
// For the many small joints and limbs of skinned bodies, a few pixels wide on screen.
inline constexpr MeshDetail kCoarseDetail{8, 4};

MeshData BuildPrimitive(engine::PrimitiveMesh shape, MeshDetail detail = kFullDetail);

}  // namespace render
