#pragma once
// Puts the two power-up buttons on the bar's UI objects and fills the registry's
// `bombPowerUp` and `hammerPowerUp`. Each button object (BombPowerUp, HammerPowerUp) carries
// the Button and its Image; below it sits the count Text (BombCount, HammerCount). A press of
// the Button reaches the button manager's press. Each button starts with its authored count,
// shown, and is usable only when that count is positive.
//
// A missing part logs one error line and leaves that button unwired; the HUD needs both, so
// the UI layout reader requires every part of NeededParts.

#include <functional>
#include <string_view>
#include <vector>

#include "game/presentation/UiNeededPart.h"
#include "game/weapons/PowerUpType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class GameReferenceManager;
class PowerUpsButtonManager;
struct PowerUpSettings;

class PowerUpBarBuilder {
public:
    // The UI object of a name, or null.
    using Finder = std::function<engine::GameObject*(std::string_view name)>;

    // Both buttons, with the registry's sprites; false when any part was missing.
    static bool WireBar(const Finder& find, GameReferenceManager& registry,
                        const PowerUpSettings& settings);
    // The elements WireBar finds by name and the part it takes from each.
    static std::vector<UiNeededPart> NeededParts();

private:
    static PowerUpsButtonManager* WireButton(const Finder& find, PowerUpType powerUpType,
                                             const GameReferenceManager& registry,
                                             int powerUpNumber);
};

}  // namespace game
