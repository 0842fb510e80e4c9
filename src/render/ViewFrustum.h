#pragma once
// The planes of a view-projection matrix that bound what a camera sees (left, right, bottom,
// top and near), for skipping meshes wholly outside the view before they reach the GPU. The
// far plane is left out: nothing the game draws lies beyond it, and a test that keeps too much
// only costs time.

#include <array>

#include "engine/core/Math.h"

namespace render {

class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool MayShow(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 5> planes_;  // xyz the inward unit normal, w the offset
};

}  // namespace render
