#pragma once
// A primitive shape drawn with a material; its size is the object's scale (unit shapes:
// a 1 m box, a sphere of 1 m diameter, a cylinder, capsule and cone 1 m wide and 2 m tall
// along y, a 1 m quad facing -z).

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Cone, Quad };

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(PrimitiveMesh shape = PrimitiveMesh::Box,
                          std::shared_ptr<Material> material = nullptr)
        : Renderer(std::move(material)), mesh(shape) {}

    RendererKind kind() const override { return RendererKind::Mesh; }

    PrimitiveMesh mesh;
};

}  // namespace engine
