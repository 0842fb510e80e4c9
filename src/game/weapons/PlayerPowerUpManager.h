#pragma once
// On the player's castle: each button press loads one power-up onto the first archer whose bow
// carries none, and once every archer carries one that button is done for the turn.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/PowerUpType.h"

namespace game {

class PlayerCastleManager;

class PlayerPowerUpManager : public engine::Component {
public:
    // Wired when the castle is built into the scene.
    void SetCastle(PlayerCastleManager& castle) { playerCastleManager = castle; }

    void OnPlayerPowerUpResponse(PowerUpType powerUpType);

private:
    void LoadFirstFreeArcher(PowerUpType powerUpType);
    bool IsEveryArcherLoaded() const;

    engine::Ref<PlayerCastleManager> playerCastleManager;
};

}  // namespace game
