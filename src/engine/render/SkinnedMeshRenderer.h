#pragma once
// A body whose shape follows its bones: each bone is drawn as a rounded limb of its radius
// from the bone to its parent bone (or as a ball when it has none in the list).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

struct SkinBone {
    Ref<Transform> bone;
    float radius = 0.05f;
};

class SkinnedMeshRenderer : public Renderer {
public:
    explicit SkinnedMeshRenderer(std::shared_ptr<Material> material = nullptr)
        : Renderer(std::move(material)) {}

    RendererKind kind() const override { return RendererKind::SkinnedMesh; }

    // Replaces the whole list.
    void SetBones(const std::vector<SkinBone>& bones) { bones_ = bones; }
    const std::vector<SkinBone>& bones() const { return bones_; }

private:
    std::vector<SkinBone> bones_;
};

}  // namespace engine
