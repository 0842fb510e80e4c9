#pragma once
// A child object that shows one primitive mesh at a local position and scale: the building
// block of the templates that are drawn from primitives.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

inline GameObject& AddPrimitiveShape(GameObject& parent, const char* name, PrimitiveMesh mesh,
                                     const std::shared_ptr<Material>& material, Vector3 position,
                                     Vector3 scale) {
    GameObject& shape = parent.CreateChild(name);
    shape.transform().SetLocalPosition(position);
    shape.transform().SetLocalScale(scale);
    shape.AddComponent<MeshRenderer>(mesh, material);
    return shape;
}

}  // namespace engine
