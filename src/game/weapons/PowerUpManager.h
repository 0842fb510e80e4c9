#pragma once
// The power-ups of the scene: a chest's award waiting for its claim, the presses of the two
// bar buttons passed on to the player's castle, the bar's hiding and disabling, and the slow
// motion of every explosion. The members others call stay virtual so their tests can stand in.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/PowerUpType.h"

namespace game {

class GameReferenceManager;

class PowerUpManager : public engine::Component {
public:
    // The last chest's award, until the next chest replaces it.
    int currentPowerUpNumber = 0;
    PowerUpType currentPowerUpType = PowerUpType::Bomb;

    void Start() override;

    // A chest's award: kept for the claim, shown in the pop-up, which stops time.
    virtual void ActivePowerUp(int powerUpNumber, PowerUpType powerUpType);
    // A bar button was pressed: one power-up goes to the next free archer.
    void OnBombPowerUpResponse(PowerUpType powerUpType);
    void OnHammerPowerUpResponse(PowerUpType powerUpType);
    // Time scale 0.3, tweened back to 1 over 2 s of scaled time.
    virtual void ExplosionTimeSlow();
    // The player started aiming: the power-up bar goes.
    virtual void HidePowerUps();
    // Every archer carries one: this type's button is unusable for the rest of the turn.
    virtual void DisAbleCurrentPowerUp(PowerUpType powerUpType);

private:
    static void LoadOnPlayerCastle(PowerUpType powerUpType);

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
