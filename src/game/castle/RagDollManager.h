#pragma once
// Switches the physics of an archer's skeleton: off (kinematic bones, colliders off) while it
// lives, on when it dies.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class RagDollManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> rigRoot;
    std::vector<engine::Ref<engine::Collider>> ragDollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragDollRigidBodes;

    void Start() override;

    void RagDollOn();
    void RagDollOff();
    void SetRagDollBits();
};

}  // namespace game
