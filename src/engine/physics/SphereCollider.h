#pragma once
// A sphere: centre in the object's local space and radius. The largest axis of the lossy
// scale scales the radius, so the sphere stays round.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Describe(const Vector3& lossyScale) const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
