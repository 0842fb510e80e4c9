#pragma once
// A chest that an arrow opens once: its effect plays and the player is offered its bombs or
// its hammers, one or the other at even odds, and the chest goes at the end of the physics
// step. The arrow sticks as usual.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class ChestBoxManager : public engine::Component {
public:
    bool isOpened = false;

    // Wired by the chest's template: how many of each the chest offers.
    void SetContents(int bombs, int hammers) {
        numberOfBombs = bombs;
        numberOfHammer = hammers;
    }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // A number from [0, 1]; above one half the chest offers bombs.
    virtual float DrawChance();

private:
    void ShowCollectEffect();
    void GrantPowerUp();

    int numberOfBombs = 0;
    int numberOfHammer = 0;
};

}  // namespace game
