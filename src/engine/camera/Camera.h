#pragma once
// The camera the scene is drawn from: a perspective projection and the conversions between
// world and screen.
//
// The camera looks along its +z with +y up. Screen positions are pixels with (0, 0) at the
// bottom left of the viewport; a screen point's z is a depth in world units along the
// camera's forward axis. The view and projection matrices are left-handed (clip depth -1..1,
// as OpenGL wants), so a point to the camera's right lands on the right of the screen.
//
// The camera draws to its rect, shares of the screen from the bottom left (the whole screen
// unless set): its pixel size and aspect are those of that part of Screen, and its screen
// points are the screen's pixels, so a point in the rect's corner reads as that pixel.
//
// The renderer draws the main camera over the whole screen, then every other active camera of
// the scene, in creation order, over its own rect: an inset on top of the main view.

#include <cstdint>
#include <string_view>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ViewportRect rect;

    // The current scene host's active camera tagged "MainCamera", else its first active
    // camera in creation order; null when it has none.
    static Camera* main();

    float pixelWidth() const;
    float pixelHeight() const;
    // The rect's bottom left corner in screen pixels.
    Vector2 pixelOrigin() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // z of the result: depth along the forward axis (negative behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // screenPoint.z: depth along the forward axis.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // From the near plane through the pixel; the z of a Vector3 argument is ignored.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const {
        return ScreenPointToRay(Vector2(screenPoint));
    }

    std::uint64_t creationOrder() const { return stamp_.value(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at one unit of depth.
    Vector2 ViewSlopes() const;

    CreationStamp stamp_;
};

}  // namespace engine
