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
    // fallen one keep trembling against their joint limits at up to about 1.5 rad/s, which keeps
    // the physics world's own sleep test from ever passing.
    static constexpr float kSettledSpeed = 0.1f;         // metres per second
    static constexpr float kSettledAngularSpeed = 2.5f;  // radians per second
    static constexpr float kSettleSeconds = 0.3f;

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
    bool AllBonesSlow() const;
    bool AnyBoneAwake() const;
    void PutToSleep();

    bool _isFalling = false;
    float _settledSeconds = 0.0f;
};

}  // namespace game
