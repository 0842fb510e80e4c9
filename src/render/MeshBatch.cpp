#include "render/MeshBatch.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {

void MeshBatch::Add(MeshShape shape, const glm::mat4& model, const engine::Color& color,
                    float shading) {
    MeshInstance instance{};
    std::copy_n(glm::value_ptr(model), 16, instance.model);
    // Normals stay perpendicular under non-uniform scale with the inverse transpose.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    std::copy_n(glm::value_ptr(normalMatrix), 9, instance.normalMatrix);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    instance.shading = shading;
    byShape_[static_cast<std::size_t>(shape)].push_back(instance);
}

void MeshBatch::Flush(MeshLibrary& meshes) {
    all_.clear();
    for (const std::vector<MeshInstance>& run : byShape_) {
        all_.insert(all_.end(), run.begin(), run.end());
    }
    meshes.Upload(all_);
    std::size_t first = 0;
    for (std::size_t shape = 0; shape < byShape_.size(); ++shape) {
        meshes.Draw(static_cast<MeshShape>(shape), first, byShape_[shape].size());
        first += byShape_[shape].size();
        byShape_[shape].clear();
    }
}

}  // namespace render
