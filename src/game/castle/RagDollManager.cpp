#include "game/castle/RagDollManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

template <class T>
std::vector<engine::Ref<T>> SwitchedOnBelow(const engine::GameObject& root) {
    std::vector<T*> found;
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
}

void RagDollManager::RagDollOn() {
    for (const engine::Ref<engine::Collider>& bone : ragDollColliders) {
        bone->SetEnabled(true);
    }
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        bone->SetKinematic(false);
    }
}

void RagDollManager::RagDollOff() {
    for (const engine::Ref<engine::Collider>& bone : ragDollColliders) {
        bone->SetEnabled(false);
    }
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        bone->SetKinematic(true);
    }
}

}  // namespace game
