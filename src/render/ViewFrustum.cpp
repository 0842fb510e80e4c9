#include "render/ViewFrustum.h"

namespace render {
namespace {

// A clip-space half-space w + sign * coordinate >= 0, as a world-space plane.
glm::vec4 ClipPlane(const glm::mat4& viewProjection, int axis, float sign) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    const glm::vec4 plane = rows[3] + sign * rows[axis];
    const float length = glm::length(glm::vec3(plane));
    return length > 0.0f ? plane / length : plane;
}

}  // namespace

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection)
    : planes_{ClipPlane(viewProjection, 0, 1.0f), ClipPlane(viewProjection, 0, -1.0f),
              ClipPlane(viewProjection, 1, 1.0f), ClipPlane(viewProjection, 1, -1.0f),
              // z >= -w holds in front of the near plane for either depth range of NDC.
              ClipPlane(viewProjection, 2, 1.0f)} {}

bool ViewFrustum::MayShow(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace render
