/*
 * Stores each transform's local pose and derives world poses and change stamps from it on demand.
 * Setters and parent changes take a new stamp and mark the subtree stale; a later read refreshes
 * the ancestors first, then this transform. World setters convert their value into the parent's
 * space and go through the local setters, so change detection happens in one place. The world
 * cache and the stamps are refreshed separately, each with its own stale flag.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// One counter for every transform: a stamp taken later is larger.
std::uint64_t NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

// Scaling the columns of the rotation matrix gives rotation times scale, so a point is scaled
// along the local axes first and rotated afterwards.
glm::mat3 LocalLinear(const Quaternion& rotation, const Vector3& scale) {
    glm::mat3 linear = glm::mat3_cast(rotation);
    linear[0] *= scale.x;
    linear[1] *= scale.y;
    linear[2] *= scale.z;
    return linear;
}

bool HasZero(const Vector3& scale) {
    return scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f;
}

}  // namespace

Transform::Transform(GameObject& owner) : owner_(&owner) {
    const std::uint64_t version = NextVersion();
    ownVersion_ = version;
    ownHierarchyVersion_ = version;
    poseVersion_ = version;
    hierarchyVersion_ = version;
}

const LivenessLink& Transform::liveness() const {
    return owner_->liveness();
}

// Writing the value a transform already has is not a change: code that sets a pose every frame
// (aim constraints, followers) must not make the physics world re-place what stood still.
void Transform::SetLocalPosition(const Vector3& position) {
    if (position != localPosition_) {
        localPosition_ = position;
        OnLocalPoseChanged();
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing before the comparison means a longer quaternion for the same rotation is not
    // taken for a change.
    const Quaternion normalized = glm::normalize(rotation);
    if (normalized != localRotation_) {
        localRotation_ = normalized;
        OnLocalPoseChanged();
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale != localScale_) {
        localScale_ = scale;
        OnLocalPoseChanged();
    }
}

void Transform::OnLocalPoseChanged() {
    ++changeCount_;
    ownVersion_ = NextVersion();
    MarkStale();
}

void Transform::OnParentChanged() {
    // The parent link affects both the world pose and the hierarchy, so both stamps take the same
    // number. The change count stays as it is, since the local pose did not change.
    const std::uint64_t version = NextVersion();
    ownVersion_ = version;
    ownHierarchyVersion_ = version;
    MarkStale();
}

void Transform::MarkStale() {
    // Both flags must be set before stopping. After a read of the world pose alone, the stamps may
    // still be stale while the cache is fresh, and the descendants' caches need marking again.
    if (worldStale_ && versionsStale_) {
        return;
    }
    worldStale_ = true;
    versionsStale_ = true;
    for (Transform* child : children_) {
        child->MarkStale();
    }
}

void Transform::RecomputeVersions() const {
    if (parent_ == nullptr) {
        poseVersion_ = ownVersion_;
        hierarchyVersion_ = ownHierarchyVersion_;
    } else {
        // The parent's stamps must be current before they are compared. With an own stamp of 5 and
        // a parent stamp of 9, the result is 9.
        parent_->RefreshVersions();
        poseVersion_ = std::max(ownVersion_, parent_->poseVersion_);
        hierarchyVersion_ = std::max(ownHierarchyVersion_, parent_->hierarchyVersion_);
    }
    versionsStale_ = false;
}

const Transform::WorldPose& Transform::world() const {
    if (!worldStale_) {
        return world_;
    }
    const glm::mat3 local = LocalLinear(localRotation_, localScale_);
    if (parent_ == nullptr) {
        world_.linear = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    } else {
        // This call refreshes stale ancestors first, which keeps the rule that a stale transform
        // has no fresh descendants. For an unrotated parent at x = 10 with scale 2, a local x of 1
        // gives a world x of 12.
        const WorldPose& above = parent_->world();
        world_.linear = above.linear * local;
        world_.position = above.position + above.linear * localPosition_;
        world_.rotation = above.rotation * localRotation_;
        // A per-axis product cannot express the shear that rotation under uneven scale produces;
        // only the linear matrix carries that.
        world_.scale = above.scale * localScale_;
    }
    worldStale_ = false;
    return world_;
}

Vector3 Transform::position() const {
    // A root's local values are its world values, so the cache is neither read nor refreshed here.
    return parent_ == nullptr ? localPosition_ : world().position;
}

Quaternion Transform::rotation() const {
    return parent_ == nullptr ? localRotation_ : world().rotation;
}

Vector3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : world().scale;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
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
    // A target this close gives no usable direction, so the rotation is left as it is.
    if (glm::length(direction) > 1e-6f) {
        SetRotation(math::LookRotation(direction, worldUp));
    }
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    const WorldPose& pose = world();
    return pose.position + pose.linear * localPoint;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const WorldPose& pose = world();
    // The scale is the product down the chain, so a zero on one axis at one level shows up here,
    // and the linear matrix then has no inverse.
    if (HasZero(pose.scale)) {
        // Flattened somewhere in the chain: each level drops what it cannot undo.
        return InverseTransformPointAlongChain(worldPoint);
    }
    return glm::inverse(pose.linear) * (worldPoint - pose.position);
}

// Recursion brings the point into the parent's space from the root down, then each level undoes
// its translation, rotation and scale in that order. An axis with zero scale yields 0 instead of a
// division by zero.
Vector3 Transform::InverseTransformPointAlongChain(const Vector3& worldPoint) const {
    const Vector3 inParent =
        parent_ == nullptr ? worldPoint : parent_->InverseTransformPointAlongChain(worldPoint);
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    const auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    // Only rotation applies, so scale does not change a direction's length.
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

glm::mat4 Transform::localToWorldMatrix() const {
    const WorldPose& pose = world();
    glm::mat4 matrix(pose.linear);
    // glm matrices are stored by column, so the fourth column holds the translation.
    matrix[3] = glm::vec4(pose.position, 1.0f);
    return matrix;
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

// The walk starts at this transform itself, so a transform counts as its own child.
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
    // Erasing this way keeps the order of the remaining siblings, on which sibling indices and
    // lookup by name depend.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    OnParentChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Because IsChildOf includes the transform itself, this also refuses making it its own parent.
    if (newParent == parent_ || (newParent != nullptr && newParent->IsChildOf(*this))) {
        return;
    }
    // World values and activity must be read before the link changes, since the same local pose
    // means another world pose under a new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    DetachFromParent();
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        OnParentChanged();
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent_ == nullptr ? Vector3(1.0f) : parent_->lossyScale();
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
        // scale is zero, the world value is kept as the local one.
        const auto safeDivide = [](float v, float s) { return s == 0.0f ? v : v / s; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    // Called once the new link is in place, with the earlier activity, so the owner can compare
    // before and after.
    owner_->OnHierarchyActivityMayHaveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here, so each one reports index 0.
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
