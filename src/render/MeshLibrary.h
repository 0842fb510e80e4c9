#pragma once
// Every primitive mesh in one vertex array, uploaded once, drawn instanced: a frame uploads
// all its mesh instances (pose, normal matrix, colour, shading) into one kept buffer, then
// draws each shape's run of them in one call. The software renderer pays per draw call, so a
// castle full of archers costs a handful of draws rather than hundreds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/MeshRenderer.h"

namespace render {

// What a draw picks: a box or quad, or a round engine primitive in one of three details. The
// renderer picks the coarsest detail whose facets stay within kOutlineTolerance of the true
// surface at the shape's size on screen, so that round things far away cost fewer triangles.
enum class MeshShape : std::size_t {
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Cone,
    Quad,
    MediumSphere,
    MediumCylinder,
    MediumCapsule,
    MediumCone,
    CoarseSphere,
    CoarseCylinder,
    CoarseCapsule,
    CoarseCone,
};

enum class DetailLevel { Coarse, Medium, Full };

// The engine primitive in full detail.
constexpr MeshShape ShapeOf(engine::PrimitiveMesh mesh) {
    return static_cast<MeshShape>(static_cast<std::size_t>(mesh));
}

struct MeshInstance {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float shading;  // see MeshPrograms' Shading
};

class MeshLibrary {
public:
    static constexpr std::size_t kShapeCount = 14;
    // How far, in pixels, facets may fall inside a round shape's true surface. Kept small:
    // where meshes cross, a slight change of either moves the line they meet along.
    static constexpr float kOutlineTolerance = 0.2f;

    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the vertex array and fills the instance buffer (grown when too small).
    void Upload(std::span<const MeshInstance> instances);
    // Binds the vertex array and the instance buffer again after other drawing.
    void Bind() const;
    // Draws `count` instances of the shape from instance number `first` of the upload.
    void Draw(MeshShape shape, std::size_t first, std::size_t count) const;
    // The coarsest detail of the primitive, up to `finest`, that looks smooth at `pixelRadius`,
    // the radius of its round outline on screen.
    MeshShape Pick(engine::PrimitiveMesh mesh, float pixelRadius,
                   DetailLevel finest = DetailLevel::Full) const;
    // The radius about the origin that holds every vertex of the unit shape.
    float boundingRadius(MeshShape shape) const {
        return boundingRadii_[static_cast<std::size_t>(shape)];
    }
    // Half the size of the box about the origin that holds every vertex of the unit shape.
    const glm::vec3& boundingHalfExtents(MeshShape shape) const {
        return boundingHalfExtents_[static_cast<std::size_t>(shape)];
    }
    // Whether the shape encloses a volume, so that its back faces are never seen from outside.
    static constexpr bool IsClosed(MeshShape shape) { return shape != MeshShape::Quad; }

private:
    struct Range {
        std::int32_t firstIndex = 0;
        std::int32_t indexCount = 0;
        std::int32_t baseVertex = 0;
    };

    void PointInstanceAttributes(std::size_t firstInstance) const;

    std::array<Range, kShapeCount> ranges_{};
    std::array<float, kShapeCount> boundingRadii_{};
    std::array<glm::vec3, kShapeCount> boundingHalfExtents_{};
    std::array<float, kShapeCount> smoothUpTo_{};  // pixel radius of the outline
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
};

}  // namespace render
