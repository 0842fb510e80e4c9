#pragma once
// Shows a hit marker on a living archer when a projectile comes to rest in it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterBehavior;

class CharacterAttachedArrow : public engine::Component {
public:
    void Start() override;

    // The marker goes on the archer itself, wherever the projectile stuck.
    void AddDummyArrow(engine::Transform& _transform);

private:
    engine::Ref<CharacterBehavior> _characterBehavior;
};

}  // namespace game
