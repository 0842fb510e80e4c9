/*
 * Builds the primitives in their details, puts them into one vertex array and draws runs of
 * instances from it. The constructor fills the fixed buffers and notes each shape's index range,
 * bounds and the pixel radius up to which it looks smooth. Upload refills the instance buffer,
 * Pick chooses a detail from those radii, and Draw points the instance attributes at a run before
 * issuing the call. Draw relies on the vertex array and instance buffer that Upload or Bind left
 * bound.
 */
#include "render/MeshLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "render/PrimitiveGeometry.h"

namespace render {
namespace {

// What a MeshShape is built from; the box and quad builders ignore the detail.
struct ShapeSource {
    engine::PrimitiveMesh mesh;
    MeshDetail detail;
};

// In MeshShape order.
constexpr ShapeSource kShapes[] = {
    {engine::PrimitiveMesh::Box, kFullDetail},
    {engine::PrimitiveMesh::Sphere, kFullDetail},
    {engine::PrimitiveMesh::Cylinder, kFullDetail},
    {engine::PrimitiveMesh::Capsule, kFullDetail},
    {engine::PrimitiveMesh::Cone, kFullDetail},
    {engine::PrimitiveMesh::Quad, kFullDetail},
    {engine::PrimitiveMesh::Sphere, kMediumDetail},
    {engine::PrimitiveMesh::Cylinder, kMediumDetail},
    {engine::PrimitiveMesh::Capsule, kMediumDetail},
    {engine::PrimitiveMesh::Cone, kMediumDetail},
    {engine::PrimitiveMesh::Sphere, kCoarseDetail},
    {engine::PrimitiveMesh::Cylinder, kCoarseDetail},
    {engine::PrimitiveMesh::Capsule, kCoarseDetail},
    {engine::PrimitiveMesh::Cone, kCoarseDetail},
};
// Checks the length only. Two rows swapped would still compile and draw one shape in place of the
// other.
static_assert(std::size(kShapes) == MeshLibrary::kShapeCount);

// Attribute locations: 0 position, 1 normal, then per instance 2-5 model columns, 6-8 normal
// matrix columns, 9 colour, 10 shading.
constexpr GLuint kModelLocation = 2;
constexpr GLuint kNormalMatrixLocation = 6;
constexpr GLuint kColorLocation = 9;
constexpr GLuint kShadingLocation = 10;

// Flat-faced primitives are exact at any size, so they have no coarser versions.
bool IsRound(engine::PrimitiveMesh mesh) {
    return mesh != engine::PrimitiveMesh::Box && mesh != engine::PrimitiveMesh::Quad;
}

// The round primitives in MeshShape order, first the medium then the coarse ones.
constexpr std::size_t kFirstMedium = static_cast<std::size_t>(MeshShape::MediumSphere);
constexpr std::size_t kFirstCoarse = static_cast<std::size_t>(MeshShape::CoarseSphere);
constexpr std::size_t kFirstRound = static_cast<std::size_t>(engine::PrimitiveMesh::Sphere);

// The farthest vertex from the origin, not from the mesh's own middle: a unit box gives the length
// of (0.5, 0.5, 0.5), about 0.87. An empty mesh gives 0.
float BoundingRadius(const MeshData& mesh) {
    float radius = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices) {
        const glm::vec3 position(vertex.position[0], vertex.position[1], vertex.position[2]);
        radius = std::max(radius, glm::length(position));
    }
    return radius;
}

// Absolute values fold both sides onto one, so vertices at x = -0.2 and x = 0.5 give a half width
// of 0.5.
glm::vec3 BoundingHalfExtents(const MeshData& mesh) {
    glm::vec3 half(0.0f);
    for (const MeshVertex& vertex : mesh.vertices) {
        half = glm::max(
            half, glm::abs(glm::vec3(vertex.position[0], vertex.position[1], vertex.position[2])));
    }
    return half;
}

// Reads from whatever buffer is bound to GL_ARRAY_BUFFER at the time of the call; `offset` is a
// byte position in it, handed over as a pointer because the GL signature asks for one.
void InstanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

MeshLibrary::MeshLibrary() {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t shape = 0; shape < kShapeCount; ++shape) {
        const MeshData mesh = BuildPrimitive(kShapes[shape].mesh, kShapes[shape].detail);
        // Taken before this mesh is appended, so the sizes so far are its start. The box has 36
        // indices and 24 vertices, so the sphere after it starts at index 36 and vertex 24.
        // Indices keep counting from 0 within each mesh, and baseVertex shifts them at the draw.
        ranges_[shape] = {static_cast<std::int32_t>(indices.size()),
                          static_cast<std::int32_t>(mesh.indices.size()),
                          static_cast<std::int32_t>(vertices.size())};
        boundingRadii_[shape] = BoundingRadius(mesh);
        boundingHalfExtents_[shape] = BoundingHalfExtents(mesh);
        // FacetDepth is a share of the radius, so the gap in pixels is depth times pixel radius. A
        // depth of 0.02 keeps within the 0.2 pixel tolerance up to a radius of 10 pixels. Flat
        // shapes get infinity, as they have no gap.
        smoothUpTo_[shape] = IsRound(kShapes[shape].mesh)
                                 ? kOutlineTolerance / FacetDepth(kShapes[shape].detail)
                                 : std::numeric_limits<float>::infinity();
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
    }
    glGenVertexArrays(1, &vertexArray_);
    // Bound before the index buffer and the attributes, because the vertex array records both.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Only enabled here and set to advance once per instance; where they read from is set at each
    // draw.
    for (GLuint location = kModelLocation; location <= kShadingLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void MeshLibrary::Upload(std::span<const MeshInstance> instances) {
    Bind();
    const std::size_t bytes = instances.size_bytes();
    // Grows to twice the need, so 100 instances (12000 bytes) reserve room for 200 and small rises
    // do not reallocate. The old contents are lost, which does no harm as the whole list is
    // written from offset 0 next.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

MeshShape MeshLibrary::Pick(engine::PrimitiveMesh mesh, float pixelRadius,
                            DetailLevel finest) const {
    if (!IsRound(mesh)) {
        return ShapeOf(mesh);
    }
    // The place among the round primitives, the same in the full, medium and coarse groups: a cone
    // is 3 past the sphere, giving MediumCone (6 + 3) and CoarseCone (10 + 3). This holds only
    // while the engine's primitives keep the order of the first MeshShape values.
    const std::size_t round = static_cast<std::size_t>(mesh) - kFirstRound;
    const MeshShape byLevel[] = {static_cast<MeshShape>(kFirstCoarse + round),
                                 static_cast<MeshShape>(kFirstMedium + round), ShapeOf(mesh)};
    const auto last = static_cast<std::size_t>(finest);
    // Tries coarse to fine and stops short of `finest`, which is returned untested as the best
    // allowed. With Medium only the coarse shape is tested; with Coarse the loop does not run at
    // all.
    for (std::size_t level = 0; level < last; ++level) {
        if (pixelRadius <= smoothUpTo_[static_cast<std::size_t>(byLevel[level])]) {
            return byLevel[level];
        }
    }
    return byLevel[last];
}

void MeshLibrary::Bind() const {
    glBindVertexArray(vertexArray_);
    // Not part of the vertex array's state, yet where Draw points the instance attributes.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
}

void MeshLibrary::PointInstanceAttributes(std::size_t firstInstance) const {
    // Core 3.3 has no base instance, so each shape's run re-points the instance attributes.
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, each pointed at separately. For instance 3
    // the base is 360 bytes, so model column 2 starts at 360 + 32 = 392.
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(kModelLocation + column, 4,
                          base + offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    }
    for (GLuint column = 0; column < 3; ++column) {
        InstanceAttribute(kNormalMatrixLocation + column, 3,
                          base + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    }
    InstanceAttribute(kColorLocation, 4, base + offsetof(MeshInstance, color));
    InstanceAttribute(kShadingLocation, 1, base + offsetof(MeshInstance, shading));
}

void MeshLibrary::Draw(MeshShape shape, std::size_t first, std::size_t count) const {
    if (count == 0) {
        return;
    }
    const Range& range = ranges_[static_cast<std::size_t>(shape)];
    PointInstanceAttributes(first);
    // The index offset is in bytes: a shape starting at index 36 is read from byte 144.
    glDrawElementsInstancedBaseVertex(
        GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(count), range.baseVertex);
}

}  // namespace render
