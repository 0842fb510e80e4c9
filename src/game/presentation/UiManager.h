#pragma once
// Writes the HUD and opens and closes the game's views: the level title, army counts and bars,
// coin counter, shot readouts, power-up bar, chest pop-up, result screens and their buttons.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/PowerUpType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CoinSo;
class GameReferenceManager;
class PowerUpsButtonManager;

class UiManager : public engine::Component {
public:
    CoinSo* coinSo = nullptr;  // the shared wallet, read for the coin counter
    engine::Ref<engine::Text> levelCountText;

    void Start() override;

    // levelCount + 1, then " LEVEL".
    virtual void UpdateLevelText(int levelCount);
    // The coin counter: the wallet's total.
    virtual void UpdateCoinText();
    // The count at once, and the army bar tweened to its share over 1 s.
    virtual void UpdatePlayerAmountInfo(int value);
    virtual void UpdateEnemyAmountInfo(int value);
    // "+" and the level's coins, then the result screen.
    virtual void OnGameWinResponse();
    virtual void OnGameLostResponse();
    // Resets and shows the power-up bar for a player volley.
    virtual void ActivePowerUpView();
    void ResetPowerUp();
    void DisableCurrentPowerUp(PowerUpType powerUpType);
    // The chest's reward pop-up; the game stands still until Claim.
    void ShowChestPowerUp(PowerUpType powerUpType);
    void ActiveBombPowerUp(int powerUpNumber, PowerUpType powerUpType);
    // The buttons of the scene.
    void OnPlayButtonClicked();
    void OnContinueButtonClicked();
    void OnRestartButtonClicked();
    void OnClaimButtonClicked();
    // Hides the power-up bar once the player starts to aim.
    virtual void HidePowerUps();
    // The bar back when an aim is dropped and the turn goes on; its buttons keep their state,
    // so one spent on every archer stays unusable.
    void ShowPowerUps();
    // The live readouts while aiming: the truncated force and "%", the truncated angle and a
    // raised o.
    virtual void UpdateForceText(float forceValue);
    virtual void UpdateAngleText(float angleValue);
    // The aiming panel with the last shot's line (and its dots once a shot was fired).
    virtual void ShowShootInformation();
    virtual void HideShootInformation();

private:
    PowerUpsButtonManager& ButtonOf(PowerUpType powerUpType) const;
    // "LAST: ", the last shot's percentage, "% ", its angle and the degree sign.
    void UpdateLastShootInfo();
    void UpdateArmy(engine::Text& label, engine::Image& bar, int value, float share);

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
