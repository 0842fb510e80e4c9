#include "game/castle/RagDollManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr std::size_t kBones = 11;

template <class T>
std::vector<engine::Ref<T>> SwitchedOnBelow(const engine::GameObject& root) {
    std::vector<T*> found;
    found.reserve(kBones);  // one allocation, not a growing list, for each of them
    root.GetComponentsInChildren(found);
    return {found.begin(), found.end()};
}

}  // namespace

void RagDollManager::Start() {
    SetRagDollBits();
    RagDollOff();
}

void RagDollManager::SetRagDollBits() {
    ragDollColliders = SwitchedOnBelow<engine::Collider>(*rigRoot);
    ragDollRigidBodes = SwitchedOnBelow<engine::Rigidbody>(*rigRoot);
    ragDollJoints = SwitchedOnBelow<engine::Joint>(*rigRoot);
}

// The bodies join the world where the bones stand now, so the fall starts from the pose the
// archer died in.
void RagDollManager::RagDollOn() {
    for (const engine::Ref<engine::Collider>& bone : ragDollColliders) {
        bone->SetEnabled(true);
    }
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        bone->SetKinematic(false);
        bone->SetEnabled(true);
    }
    for (const engine::Ref<engine::Joint>& joint : ragDollJoints) {
        joint->SetEnabled(true);
    }
    _isFalling = true;
    _hasFallen = false;
    _settledSeconds = 0.0f;
}

// The bones stay where they are, out of the world.
void RagDollManager::RagDollOff() {
    for (const engine::Ref<engine::Collider>& bone : ragDollColliders) {
        bone->SetEnabled(false);
    }
    for (const engine::Ref<engine::Joint>& joint : ragDollJoints) {
        joint->SetEnabled(false);
    }
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        bone->SetKinematic(true);
        bone->SetEnabled(false);
    }
    _isFalling = false;
}

void RagDollManager::FixedUpdate() {
    if (!_isFalling) {
        return;
    }
    if (!_hasFallen) {
        _hasFallen = AnyBoneFasterThan(kFallenSpeed);
        return;
    }
    if (!AllBonesSlow()) {
        _settledSeconds = 0.0f;
        return;
    }
    _settledSeconds += engine::Time::fixedDeltaTime();
    if (_settledSeconds >= kSettleSeconds && AnyBoneAwake()) {
        PutToSleep();
    }
}

bool RagDollManager::AllBonesSlow() const {
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        if (glm::length(bone->velocity()) > kSettledSpeed ||
            glm::length(bone->angularVelocity()) > kSettledAngularSpeed) {
            return false;
        }
    }
    return true;
}

bool RagDollManager::AnyBoneFasterThan(float speed) const {
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        if (glm::length(bone->velocity()) > speed) {
            return true;
        }
    }
    return false;
}

bool RagDollManager::AnyBoneAwake() const {
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        if (!bone->IsSleeping()) {
            return true;
        }
    }
    return false;
}

void RagDollManager::PutToSleep() {
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        bone->Sleep();
    }
}

}  // namespace game
