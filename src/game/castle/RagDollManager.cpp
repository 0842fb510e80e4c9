/*
 * Switches an archer's bones between held and falling, and puts a fallen body to sleep once it
 * lies still. Start gathers the colliders, bodies and joints below rigRoot, then switches them
 * off, in that order because RagDollOff works on the gathered lists. RagDollOn lets the bones
 * fall, and FixedUpdate watches their speeds in two stages: first it waits for one bone to move
 * fast, then for all of them to stay slow. The limb methods read the bone tree at gathering time
 * to decide which pairs ignore each other.
 */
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
    IgnoreCollisionsBetweenLimbs();
}

// The limbs of one rag doll pass through each other; each still meets the trunk. Side by side,
// the legs (and an arm on the pelvis or a leg) rubbed through most of every fall: they were
// most of a falling rag doll's contacts with itself.
void RagDollManager::IgnoreCollisionsBetweenLimbs() {
    std::vector<engine::Rigidbody*> limbs;
    limbs.reserve(ragDollRigidBodes.size());
    for (const engine::Ref<engine::Rigidbody>& bone : ragDollRigidBodes) {
        limbs.push_back(LimbOf(*bone));
    }
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        // Entry i of limbs belongs to body i, and null marks a trunk bone, which is left out of
        // every pair. Starting j at i + 1 visits each pair once.
        for (std::size_t j = i + 1; limbs[i] != nullptr && j < limbs.size(); ++j) {
            if (limbs[j] != nullptr && limbs[j] != limbs[i]) {
                ragDollRigidBodes[i]->IgnoreCollisionWith(*ragDollRigidBodes[j]);
            }
        }
    }
}

engine::Rigidbody* RagDollManager::ParentBone(const engine::Rigidbody& bone) const {
    const engine::Transform& top = rigRoot->transform();
    // Steps up before it looks, so a bone never finds itself. Objects without a body are passed
    // over, and rigRoot is the last one examined.
    for (const engine::Transform* at = &bone.transform(); at != &top && at->parent() != nullptr;) {
        at = at->parent();
        if (auto* body = at->gameObject().GetComponent<engine::Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

bool RagDollManager::Branches(const engine::Rigidbody& bone) const {
    int children = 0;
    for (const engine::Ref<engine::Rigidbody>& other : ragDollRigidBodes) {
        children += ParentBone(*other) == &bone ? 1 : 0;
    }
    return children > 1;
}

// Climbs until the next body up is missing or branches. With a pelvis that carries a spine and two
// thighs, a shin climbs to its thigh and stops; thigh and shin share that result and are not made
// to ignore each other, while the other leg's result differs.
engine::Rigidbody* RagDollManager::LimbOf(engine::Rigidbody& bone) const {
    if (Branches(bone)) {
        return nullptr;
    }
    engine::Rigidbody* top = &bone;
    for (engine::Rigidbody* parent = ParentBone(bone); parent != nullptr && !Branches(*parent);
         parent = ParentBone(*parent)) {
        top = parent;
    }
    return top;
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
    // Joints go on after the bodies, and RagDollOff takes them off before the bodies, so no joint
    // is on while a body is off.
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
        // A fall begins slowly, so without this wait its first steps would count as settled.
        _hasFallen = AnyBoneFasterThan(kFallenSpeed);
        return;
    }
    if (!AllBonesSlow()) {
        _settledSeconds = 0.0f;
        return;
    }
    _settledSeconds += engine::Time::fixedDeltaTime();
    // The time is not reset after sleeping, so a bone that wakes but stays slow is put back to
    // sleep on the next step, while a fast one restarts the count.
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
