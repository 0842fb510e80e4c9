#pragma once
// Switches the physics of an archer's skeleton: off while it lives (the bones follow the rig,
// their bodies and joints out of the physics world), on when it dies, falling from the pose it
// stands in. A fallen rag doll that has come to rest is put to sleep until something moves it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
}  // namespace engine

namespace game {

class RagDollManager : public engine::Component {
public:
    // Every bone slower than this, for kSettleSeconds, is a rag doll at rest. The limbs of a
    // fallen one keep trembling against their joint limits (at up to about 0.15 m/s and 5 rad/s,
    // back and forth about one pose), which keeps the physics world's own sleep test from ever
    // passing; these bounds sit above the tremble and well below a fall or a roll.
    static constexpr float kSettledSpeed = 0.3f;         // metres per second
    static constexpr float kSettledAngularSpeed = 6.0f;  // radians per second
    static constexpr float kSettleSeconds = 0.2f;
    // Rest counts only once a bone has come down faster than this: a dead archer tips over from
    // standing, as slowly as a fallen one trembles for its first tenths of a second.
    static constexpr float kFallenSpeed = 2.0f;  // metres per second

    engine::Ref<engine::GameObject> rigRoot;
    std::vector<engine::Ref<engine::Collider>> ragDollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragDollRigidBodes;
    std::vector<engine::Ref<engine::Joint>> ragDollJoints;

    void Start() override;
    void FixedUpdate() override;

    void RagDollOn();
    void RagDollOff();
    void SetRagDollBits();

private:
    // A limb is a chain of bones without branches that hangs off the trunk (the bones that
    // branch): the head, each arm, each leg. Its own bones are kept apart by their joints.
    void IgnoreCollisionsBetweenLimbs();
    engine::Rigidbody* ParentBone(const engine::Rigidbody& bone) const;
    bool Branches(const engine::Rigidbody& bone) const;
    // The top bone of the limb the bone is in; null for a bone of the trunk.
    engine::Rigidbody* LimbOf(engine::Rigidbody& bone) const;
    bool AllBonesSlow() const;
    bool AnyBoneFasterThan(float speed) const;
    bool AnyBoneAwake() const;
    void PutToSleep();

    bool _isFalling = false;
    bool _hasFallen = false;
    float _settledSeconds = 0.0f;
};

}  // namespace game
