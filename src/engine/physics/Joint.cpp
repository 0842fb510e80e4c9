/*
 * Holds the settings of a joint and registers it with its host's physics world while it is
 * enabled. A setter that changes something ends in SettingsChanged, which breaks a formed
 * constraint and marks the world's joints dirty. What the joint remembers of its connected side is
 * dropped separately, according to what changed.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/WorldState.h"

namespace engine {

using physics_detail::ComponentLink;

Joint::~Joint() {
    if (world_ != nullptr) {
        ComponentLink::State(*world_).RemoveJoint(*this);
    }
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    connectedToBody_ = body != nullptr;
    // The remembered frame is relative to the previous body, so it cannot serve the new one. Only
    // an anchor given by the user is kept.
    hasConnectedFrame_ = false;
    if (!connectedAnchorFromUser_) {
        hasConnectedAnchor_ = false;
    }
    SettingsChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void Joint::SetAxis(const Vector3& axis) {
    // A zero vector has no direction, and normalizing it would fill the axis with NaNs.
    if (glm::length(axis) > 0.0f) {
        axis_ = glm::normalize(axis);
        FrameChanged();
    }
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    hasConnectedAnchor_ = true;
    connectedAnchorFromUser_ = true;
    SettingsChanged();
}

void Joint::CaptureConnectedFrame() {
    const Rigidbody* other = connectedBody_.Get();
    if (other == nullptr) {
        return;  // tied to the world: there is no other side to take
    }
    using physics_detail::MakePose;
    hasConnectedAnchor_ = connectedAnchorFromUser_;
    physics_detail::RememberConnectedFrame(
        *this, MakePose(transform().position(), transform().rotation()),
        MakePose(other->transform().position(), other->transform().rotation()),
        other->transform().lossyScale());
    SettingsChanged();
}

bool Joint::isFormed() const {
    return record_ != nullptr && record_->formed();
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::ForHost(gameObject().host())) {
        ComponentLink::State(*world).AddJoint(*this);
    }
}

void Joint::OnDisable() {
    if (world_ != nullptr) {
        ComponentLink::State(*world_).RemoveJoint(*this);
    }
}

void Joint::FrameChanged() {
    hasConnectedFrame_ = false;
    SettingsChanged();
}

void Joint::SettingsChanged() {
    if (record_ != nullptr) {
        physics_detail::WorldState& state = ComponentLink::State(*world_);
        // TryForm returns early on a formed joint, so without this the new settings would not
        // reach Bullet.
        record_->Break(state.bullet);
        state.jointsDirty = true;
    }
}

}  // namespace engine
