#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// World values are kept in a cache that a change of the local pose or of a parent link marks
// stale in the transform and all its descendants, so a parent's move is seen by its children at
// once and a read walks up the chain only as far as the stale part reaches. The world rotation
// is the product of the rotations, the world scale the product of the scales; points go through
// the full affine chain.
//
// Each change also stamps the transform with a version from one counter shared by all
// transforms (so a later change has a larger stamp); a transform's pose version is the largest
// stamp on it and its ancestors, worked out on reading like the world pose. Observers such as
// physics keep the version they last saw and compare, instead of comparing poses. A stale
// transform's descendants are all stale too, so marking a change stops where it meets one: a
// chain of bones posed root first marks each subtree once, not once for every bone above.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const LivenessLink& liveness() const;

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }
    Vector3 right() const { return rotation() * Vector3(1.0f, 0.0f, 0.0f); }
    Vector3 up() const { return rotation() * Vector3(0.0f, 1.0f, 0.0f); }
    void SetForward(const Vector3& direction);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    glm::mat4 localToWorldMatrix() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    const Transform& root() const;
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    // A null parent moves the object to the scene root. Making an object its own
    // ancestor is refused (it would detach a subtree from the scene).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Direct child by name, or null.
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Grows on every change of the local pose.
    unsigned changeCount() const { return changeCount_; }
    // Stamp of the last change of the world pose: of this local pose, an ancestor's, or a
    // parent link here or above.
    std::uint64_t poseVersion() const {
        RefreshVersions();
        return poseVersion_;
    }
    // Stamp of the last change of a parent link, here or above.
    std::uint64_t hierarchyVersion() const {
        RefreshVersions();
        return hierarchyVersion_;
    }
    // Stamp of the last change of this transform's own local pose or parent.
    std::uint64_t ownVersion() const { return ownVersion_; }

private:
    friend class GameObject;
    friend class SceneHost;

    struct WorldPose {
        glm::mat3 linear{1.0f};  // rotation and scale of the whole chain
        Vector3 position{0.0f};
        Quaternion rotation = math::Identity();
        Vector3 scale{1.0f};
    };

    void DetachFromParent();
    const WorldPose& world() const;
    void OnLocalPoseChanged();
    void OnParentChanged();
    // Marks this transform and its descendants stale, down to those that are already.
    void MarkStale();
    void RefreshVersions() const {
        if (versionsStale_) {
            RecomputeVersions();
        }
    }
    void RecomputeVersions() const;
    Vector3 InverseTransformPointAlongChain(const Vector3& worldPoint) const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1.0f};
    unsigned changeCount_ = 0;
    std::uint64_t ownVersion_ = 0;
    std::uint64_t ownHierarchyVersion_ = 0;  // of the last change of this parent link
    mutable std::uint64_t poseVersion_ = 0;
    mutable std::uint64_t hierarchyVersion_ = 0;
    mutable WorldPose world_;
    mutable bool worldStale_ = false;
    mutable bool versionsStale_ = false;
};

}  // namespace engine
