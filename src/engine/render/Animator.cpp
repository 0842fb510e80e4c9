/*
 * Swings one bone about its rest rotation by a sine of game time. FindBone stores the rest
 * rotation, Update poses the bone from it, and SetSwayBone and OnDisable put it back.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"

namespace engine {
namespace {

// Depth first, the node before its children; of several objects with the same name the first one
// met wins.
Transform* FindInTree(Transform& node, std::string_view name) {
    if (node.gameObject().name == name) {
        return &node;
    }
    for (Transform* child : node.children()) {
        if (Transform* found = FindInTree(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Animator::SetSwayBone(std::string_view boneName) {
    // Restoring comes before the search: naming the same bone again would otherwise take its
    // swayed pose as the rest.
    if (bone_) {
        bone_->SetLocalRotation(restRotation_);
    }
    boneName_ = boneName;
    FindBone();
}

void Animator::FindBone() {
    bone_ = boneName_.empty() ? nullptr : FindInTree(transform(), boneName_);
    if (bone_) {
        restRotation_ = bone_->localRotation();
    }
}

void Animator::OnEnable() {
    FindBone();
}

void Animator::OnDisable() {
    if (bone_) {
        bone_->SetLocalRotation(restRotation_);
    }
}

float Animator::SwayDegrees(double gameTime) const {
    if (swayPeriod <= 0.0f) {
        return 0.0f;
    }
    // With the defaults (2 degrees, 4 seconds), time 1 is 0.25 cycles and gives 2 degrees; time 3
    // gives -2.
    const double cycles = gameTime / swayPeriod;
    return swayAngle * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles));
}

void Animator::Update() {
    if (!bone_ || glm::length(swayAxis) < 1e-6f) {
        return;
    }
    const float degrees = SwayDegrees(gameObject().host()->time().time);
    const Quaternion sway = glm::angleAxis(degrees * math::kDegToRad, glm::normalize(swayAxis));
    bone_->SetLocalRotation(restRotation_ * sway);
}

}  // namespace engine
