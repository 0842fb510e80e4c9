#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

const LivenessLink& Transform::liveness() const {
    return owner_->liveness();
}

// Writing the value a transform already has is not a change: code that sets a pose every frame
// (aim constraints, followers) must not make the physics world re-place what stood still.
void Transform::SetLocalPosition(const Vector3& position) {
    if (position != localPosition_) {
        localPosition_ = position;
        ++changeCount_;
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    const Quaternion normalized = glm::normalize(rotation);
    if (normalized != localRotation_) {
        localRotation_ = normalized;
        ++changeCount_;
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale != localScale_) {
        localScale_ = scale;
        ++changeCount_;
    }
}

Vector3 Transform::position() const {
    return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : parent_->lossyScale() * localScale_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ == nullptr ? rotation : glm::inverse(parent_->rotation()) * rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(math::LookRotation(direction, Vector3(0.0f, 1.0f, 0.0f)));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    if (glm::length(direction) > 1e-6f) {
        SetRotation(math::LookRotation(direction, worldUp));
    }
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * localPoint);
    return parent_ == nullptr ? inParent : parent_->TransformPoint(inParent);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Vector3 inParent =
        parent_ == nullptr ? worldPoint : parent_->InverseTransformPoint(worldPoint);
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    const auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    return parent_ == nullptr ? local : parent_->localToWorldMatrix() * local;
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

const Transform& Transform::root() const {
    const Transform* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || (newParent != nullptr && newParent->IsChildOf(*this))) {
        return;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    DetachFromParent();
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent_ == nullptr ? Vector3(1.0f) : parent_->lossyScale();
        const auto safeDivide = [](float v, float s) { return s == 0.0f ? v : v / s; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    owner_->OnHierarchyActivityMayHaveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == childName) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace engine
