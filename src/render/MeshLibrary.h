#pragma once
// Every primitive mesh in one vertex array, uploaded once, drawn instanced: a frame uploads
// all its mesh instances (pose, normal matrix, colour, shading) into one kept buffer, then
// draws each shape's run of them in one call. The software renderer pays per draw call, so a
// castle full of archers costs six draws rather than hundreds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/MeshRenderer.h"

namespace render {

// What a draw picks: an engine primitive in full detail, or a coarse sphere or cylinder for
// the small joints and limbs of skinned bodies.
enum class MeshShape : std::size_t {
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Cone,
    Quad,
    CoarseSphere,
    CoarseCylinder,
};

constexpr MeshShape ShapeOf(engine::PrimitiveMesh mesh) {
    return static_cast<MeshShape>(static_cast<std::size_t>(mesh));
}

struct MeshInstance {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float shading;  // see SceneRenderer's Shading
};

class MeshLibrary {
public:
    static constexpr std::size_t kShapeCount = 8;

    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the vertex array and fills the instance buffer (grown when too small).
    void Upload(std::span<const MeshInstance> instances);
    // Draws `count` instances of the shape from instance number `first` of the upload.
    void Draw(MeshShape shape, std::size_t first, std::size_t count) const;

private:
    struct Range {
        std::int32_t firstIndex = 0;
        std::int32_t indexCount = 0;
        std::int32_t baseVertex = 0;
    };

    void PointInstanceAttributes(std::size_t firstInstance) const;

    std::array<Range, kShapeCount> ranges_{};
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
};

}  // namespace render
