#pragma once
// A capsule: centre, radius, total height (caps included) and the local axis it lies along
// (0 = x, 1 = y, 2 = z). The lossy scale along the axis scales the height, the larger of the
// other two scales the radius. A height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Out-of-range axes are ignored.
    void SetDirection(int axis);

    ColliderShape Describe(const Vector3& lossyScale) const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
