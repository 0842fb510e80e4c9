#pragma once
// The player's castle: survives every scene reload, makes its archers at level start and
// readies the player's volleys. The match flow calls the members below; the castle's own
// behaviour (parts, slots, upgrades) comes with the castle subsystem.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/castle/CharacterBehavior.h"

namespace game {

class PlayerCastleManager : public engine::Component {
public:
    static engine::Ref<PlayerCastleManager> Instance;

    std::vector<engine::Ref<CharacterBehavior>> characterBehaviors;

    // The first castle survives every reload; a copy that comes with a reloaded scene
    // destroys itself.
    void Awake() override;

    // Schedules the archers of the filled slots for 0.1 s after the level driver starts.
    virtual void GenerateCharacters();
    // Destroys the archers before the scene reloads.
    virtual void DestroyCharacters();
    // Readies the player's volley.
    virtual void SpawnArrows();
};

}  // namespace game
