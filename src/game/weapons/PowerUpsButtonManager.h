#pragma once
// One power-up button of the bar: the count of one power-up type, spent one per press, each
// press loading the next free archer of the player's castle. The UI manager drives the count
// and the usable state; the members it calls stay virtual so its tests can stand in.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/PowerUpButtonStatus.h"
#include "game/weapons/PowerUpType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct PowerUpButtonParts {
    engine::Text& powerUpText;
    engine::Image& buttonImage;
    engine::Button& powerUpButton;
    std::string activeSprite;
    std::string deActiveSprite;
    PowerUpType powerUpType;
};

class PowerUpsButtonManager : public engine::Component {
public:
    int powerUpNumber = 0;  // owned; starts at its authored value
    PowerUpButtonStatus powerUpButtonStatus = PowerUpButtonStatus::Active;

    // Wired by the power-up bar's builder, which also binds the press.
    void SetParts(const PowerUpButtonParts& parts);

    // A claimed chest award of `numberOfBombs` of this type.
    virtual void SetPowerUpButton(int numberOfBombs);
    void OnPowerUpButtonClicked();
    // Unusable for the rest of the turn.
    virtual void DisablePowerUp();
    // Usable again at the start of a player turn when the count is positive.
    virtual void ResetPowerUp();

private:
    void ShowStatus();
    void ShowCount();

    engine::Ref<engine::Text> powerUpText;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> powerUpButton;
    std::string activeSprite;
    std::string deActiveSprite;
    PowerUpType powerUpType = PowerUpType::Bomb;
};

}  // namespace game
