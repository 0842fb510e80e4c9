#pragma once
// The mesh instances of one frame, gathered by shape and drawn one instanced call per shape.
// The lists keep their capacity, so a warm frame allocates nothing.

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "render/MeshLibrary.h"

namespace render {

class MeshBatch {
public:
    void Add(MeshShape shape, const glm::mat4& model, const engine::Color& color, float shading);
    // Uploads and draws everything added since the last call, then starts empty.
    void Flush(MeshLibrary& meshes);

private:
    std::array<std::vector<MeshInstance>, MeshLibrary::kShapeCount> byShape_;
    std::vector<MeshInstance> all_;
};

}  // namespace render
