/*
 * Converts between world space and screen pixels for a perspective view, and keeps enabled cameras
 * in a registry from which main() picks one. Both directions of the conversion use the same view
 * slopes and the same pixel rectangle, so ScreenToWorldPoint undoes WorldToScreenPoint unless the
 * depth is close to zero. Rays are built from the same unprojection. Nothing derived from the
 * pose, lens or screen size is stored; each call works it out again.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// Keeps the projection of a point in the camera's own plane finite.
constexpr float kMinimumDepth = 1e-6f;

// Pushes a tiny depth out to the minimum with its sign kept: -1e-8 becomes -1e-6, while 0 becomes
// +1e-6 and counts as in front.
float SafeDepth(float depth) {
    if (std::abs(depth) >= kMinimumDepth) {
        return depth;
    }
    return depth < 0.0f ? -kMinimumDepth : kMinimumDepth;
}

}  // namespace

Camera* Camera::main() {
    const auto cameras = ComponentRegistry<Camera>::Instance().Of(SceneHost::CurrentOrNull());
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (camera->gameObject().isMarkedForDestroy()) {
            continue;
        }
        if (camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
        // Only a fallback: the loop must go on, since a tagged camera may still follow.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

float Camera::pixelWidth() const {
    return rect.width * static_cast<float>(Screen::width());
}

float Camera::pixelHeight() const {
    return rect.height * static_cast<float>(Screen::height());
}

Vector2 Camera::pixelOrigin() const {
    return {rect.x * static_cast<float>(Screen::width()),
            rect.y * static_cast<float>(Screen::height())};
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& pose = transform();
    // The view is the inverse of the pose. glm::translate multiplies on the right, so a point is
    // first moved by -position and then unrotated. The transform's scale plays no part.
    const glm::mat4 unrotate = glm::mat4_cast(glm::inverse(pose.rotation()));
    return glm::translate(unrotate, -pose.position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect(), nearClipPlane,
                                 farClipPlane);
}

Vector2 Camera::ViewSlopes() const {
    // At 60 degrees the vertical slope is tan(30), about 0.577; an aspect of 2 makes the
    // horizontal one 1.155.
    const float vertical = std::tan(0.5f * fieldOfView * math::kDegToRad);
    return {vertical * aspect(), vertical};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform& pose = transform();
    const Vector3 local = glm::inverse(pose.rotation()) * (worldPoint - pose.position());
    const Vector2 slopes = ViewSlopes();
    const float depth = SafeDepth(local.z);
    // The view's edge gives 1: with slope 0.577 and depth 10 it lies 5.77 off the axis. Behind the
    // camera the negative depth mirrors both coordinates, so callers must check z.
    const float ndcX = local.x / (depth * slopes.x);
    const float ndcY = local.y / (depth * slopes.y);
    const Vector2 origin = pixelOrigin();
    // z is the true depth, not the one kept away from zero for the division.
    return {origin.x + (ndcX + 1.0f) * 0.5f * pixelWidth(),
            origin.y + (ndcY + 1.0f) * 0.5f * pixelHeight(), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector2 slopes = ViewSlopes();
    const Vector2 origin = pixelOrigin();
    // Pixels back to -1..1: in a rect 800 pixels wide that starts at 100, x = 500 gives 2 * 400 /
    // 800 - 1 = 0, the middle.
    const float ndcX = 2.0f * (screenPoint.x - origin.x) / pixelWidth() - 1.0f;
    const float ndcY = 2.0f * (screenPoint.y - origin.y) / pixelHeight() - 1.0f;
    const float depth = screenPoint.z;
    const Vector3 local(ndcX * slopes.x * depth, ndcY * slopes.y * depth, depth);
    const Transform& pose = transform();
    return pose.position() + pose.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3(screenPoint, nearClipPlane));
    // Any positive depth lies on the same line from the camera. Measuring from the camera's
    // position rather than from nearPoint keeps the direction valid when the near plane is itself
    // at 1.
    const Vector3 farther = ScreenToWorldPoint(Vector3(screenPoint, 1.0f));
    return {nearPoint, glm::normalize(farther - transform().position())};
}

void Camera::OnEnable() {
    ComponentRegistry<Camera>::Instance().Add(*this);
}

void Camera::OnDisable() {
    ComponentRegistry<Camera>::Instance().Remove(*this);
}

}  // namespace engine
