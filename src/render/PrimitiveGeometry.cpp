#include "render/PrimitiveGeometry.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "engine/core/Math.h"

namespace render {
namespace {

using engine::Vector3;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

void AddVertex(MeshData& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back({{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}});
}

void AddQuadIndices(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                    std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// One face of the box: `normal` out, `u` and `v` spanning it.
void AddBoxFace(MeshData& mesh, Vector3 normal, Vector3 u, Vector3 v) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector3 centre = normal * 0.5f;
    AddVertex(mesh, centre - u * 0.5f - v * 0.5f, normal);
    AddVertex(mesh, centre + u * 0.5f - v * 0.5f, normal);
    AddVertex(mesh, centre + u * 0.5f + v * 0.5f, normal);
    AddVertex(mesh, centre - u * 0.5f + v * 0.5f, normal);
    AddQuadIndices(mesh, base, base + 1, base + 2, base + 3);
}

MeshData Box() {
    MeshData mesh;
    const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    AddBoxFace(mesh, x, -z, y);
    AddBoxFace(mesh, -x, z, y);
    AddBoxFace(mesh, y, x, -z);
    AddBoxFace(mesh, -y, x, z);
    AddBoxFace(mesh, z, x, y);
    AddBoxFace(mesh, -z, -x, y);
    return mesh;
}

// Grid indices for rings of (segments + 1) vertices starting at `base`, each ring below the
// one before and its azimuth turning from +x towards -z, wound as the box faces are.
void AddRingStrip(MeshData& mesh, std::uint32_t base, int rings, int segments) {
    const std::uint32_t stride = segments + 1;
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(ring) * stride + s;
            AddQuadIndices(mesh, a, a + stride, a + stride + 1, a + 1);
        }
    }
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it.
MeshData RoundBody(float stretch, MeshDetail detail) {
    const int bands = detail.rings;
    const int segments = detail.segments;
    MeshData mesh;
    int rings = 0;
    for (int ring = 0; ring <= bands; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / bands;
        // The equator ring appears twice when stretched, once per half.
        const int copies = (stretch > 0.0f && ring == bands / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const bool upper = ring < bands / 2 || (ring == bands / 2 && copy == 0);
            for (int s = 0; s <= segments; ++s) {
                const float azimuth = kTau * static_cast<float>(s) / segments;
                const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                     -std::sin(polar) * std::sin(azimuth)};
                const Vector3 lift{0.0f, upper ? stretch : -stretch, 0.0f};
                AddVertex(mesh, normal * 0.5f + lift, normal);
            }
            ++rings;
        }
    }
    AddRingStrip(mesh, 0, rings, segments);
    return mesh;
}

// A flat disc of radius 0.5 at height y, facing up or down.
void AddCap(MeshData& mesh, float y, bool up, int segments) {
    const Vector3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    for (int s = 0; s <= segments; ++s) {
        const float azimuth = kTau * static_cast<float>(s) / segments;
        AddVertex(mesh, {0.5f * std::cos(azimuth), y, -0.5f * std::sin(azimuth)}, normal);
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + s;
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
}

// The side of a cylinder or cone from radius 0.5 at y = -1 to topRadius at y = 1.
void AddSide(MeshData& mesh, float topRadius, int segments) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float slope = (0.5f - topRadius) / 2.0f;
    for (float y : {1.0f, -1.0f}) {
        const float radius = y > 0.0f ? topRadius : 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = kTau * static_cast<float>(s) / segments;
            const Vector3 around{std::cos(azimuth), 0.0f, -std::sin(azimuth)};
            const Vector3 normal = glm::normalize(around + Vector3(0.0f, slope, 0.0f));
            AddVertex(mesh, around * radius + Vector3(0.0f, y, 0.0f), normal);
        }
    }
    AddRingStrip(mesh, base, 2, segments);
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    AddSide(mesh, 0.5f, segments);
    AddCap(mesh, 1.0f, true, segments);
    AddCap(mesh, -1.0f, false, segments);
    return mesh;
}

MeshData Cone(int segments) {
    MeshData mesh;
    AddSide(mesh, 0.0f, segments);
    AddCap(mesh, -1.0f, false, segments);
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddBoxFace(mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position[2] = 0.0f;  // the face sits on z = 0, not half a metre out
    }
    return mesh;
}

MeshData BuildShape(engine::PrimitiveMesh shape, MeshDetail detail) {
    switch (shape) {
        case engine::PrimitiveMesh::Box:
            return Box();
        case engine::PrimitiveMesh::Sphere:
            return RoundBody(0.0f, detail);
        case engine::PrimitiveMesh::Cylinder:
            return Cylinder(detail.segments);
        case engine::PrimitiveMesh::Capsule:
            return RoundBody(0.5f, detail);
        case engine::PrimitiveMesh::Cone:
            return Cone(detail.segments);
        case engine::PrimitiveMesh::Quad:
            return Quad();
    }
    return Box();
}

// Grids that meet at a pole or an apex leave triangles with two corners on one point; they
// cover nothing, yet the rasteriser would set each of them up.
void DropDegenerateTriangles(MeshData& mesh) {
    constexpr float kSamePoint = 1e-6f;
    const auto position = [&mesh](std::uint32_t index) {
        const float* p = mesh.vertices[index].position;
        return Vector3(p[0], p[1], p[2]);
    };
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = position(mesh.indices[i]);
        const Vector3 b = position(mesh.indices[i + 1]);
        const Vector3 c = position(mesh.indices[i + 2]);
        if (glm::length(glm::cross(b - a, c - a)) > kSamePoint) {
            kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                        mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    mesh.indices = std::move(kept);
}

}  // namespace

float FacetDepth(MeshDetail detail) {
    const float pi = std::numbers::pi_v<float>;
    const float aroundHalfStep = pi / static_cast<float>(detail.segments);
    const float poleToPoleHalfStep = pi / (2.0f * static_cast<float>(detail.rings));
    // Deepest at a facet's middle, half a step from its corners both ways.
    return 1.0f - std::cos(aroundHalfStep) * std::cos(poleToPoleHalfStep);
}

MeshData BuildPrimitive(engine::PrimitiveMesh shape, MeshDetail detail) {
    MeshData mesh = BuildShape(shape, detail);
    DropDegenerateTriangles(mesh);
    return mesh;
}

}  // namespace render
