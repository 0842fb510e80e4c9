#pragma once
// How large a sphere in the world looks on screen, in pixels, for a view-projection matrix and
// the viewport's height: enough to choose how finely to draw a round mesh.

#include "engine/core/Math.h"

namespace render {

class ScreenSizer {
public:
    ScreenSizer(const glm::mat4& viewProjection, int viewportHeight);

    // The sphere's radius on screen; infinite when the sphere reaches the camera's plane.
    float PixelRadius(const glm::vec3& centre, float radius) const;
    // The world length that covers `pixels` on screen at a point in front of the camera.
    float WorldLength(const glm::vec3& point, float pixels) const;

private:
    glm::vec4 depthRow_;   // the clip-space w of a point
    float pixelsPerUnit_;  // at w = 1
};

}  // namespace render
