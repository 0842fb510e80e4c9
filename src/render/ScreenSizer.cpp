#include "render/ScreenSizer.h"

#include <limits>

namespace render {

ScreenSizer::ScreenSizer(const glm::mat4& viewProjection, int viewportHeight) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    depthRow_ = rows[3];
    // The clip-space y row is the view's up axis scaled by the projection's vertical zoom.
    pixelsPerUnit_ = glm::length(glm::vec3(rows[1])) * 0.5f * static_cast<float>(viewportHeight);
}

float ScreenSizer::PixelRadius(const glm::vec3& centre, float radius) const {
    const float w = glm::dot(depthRow_, glm::vec4(centre, 1.0f));
    if (w <= radius) {
        return std::numeric_limits<float>::infinity();
    }
    return radius * pixelsPerUnit_ / w;
}

float ScreenSizer::WorldLength(const glm::vec3& point, float pixels) const {
    return pixels * glm::dot(depthRow_, glm::vec4(point, 1.0f)) / pixelsPerUnit_;
}

}  // namespace render
