#pragma once
// A box: centre and size in the object's local space. The lossy scale scales each axis.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    // Negative components are taken as their size.
    void SetSize(const Vector3& size);

    ColliderShape Describe(const Vector3& lossyScale) const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace engine
