#pragma once
// The enemy castle of a level layout: registers itself, readies, aims and launches the enemy
// volley. The match flow calls the members below; the castle's own behaviour comes with the
// castle subsystem.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/castle/CharacterBehavior.h"

namespace game {

class EnemyCastleManager : public engine::Component {
public:
    std::vector<engine::Ref<CharacterBehavior>> characterBehaviors;

    virtual void SpawnArrows();
    virtual void ChangeRotation(float rotationValue);
    virtual void LaunchWeapons(float forceValue);
};

}  // namespace game
