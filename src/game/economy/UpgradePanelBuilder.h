#pragma once
// Puts the upgrade buttons on the panel's UI objects. Each button object carries the Button
// and its background Image; below it sit the icon Image and the title, level and price Texts.
//
// Wire makes one button from its parts. WirePanel finds the parts of all three by name, from
// the upgrade's name ("Army", "Gear", "Castle") and a suffix: <Type>Upgrade (the button
// object), <Type>Icon, <Type>Name, <Type>Level, <Type>Price; it logs one error line for each
// part that is missing or lacks its component, and leaves that button unwired. The UI layout
// reader requires every part of NeededParts, so the shipped game never gets there.

#include <functional>
#include <string_view>
#include <vector>

#include "game/economy/UpgradeType.h"
#include "game/presentation/UiNeededPart.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CoinSo;
class UpgradeButton;
class UpgradeSo;

struct UpgradeButtonParts {
    engine::GameObject& buttonObject;  // with an engine::Button and its background engine::Image
    engine::Image& icon;
    engine::Text& title;
    engine::Text& level;
    engine::Text& price;
    // The one line under the title: what the upgrade does, "MAX" at the last level, why a
    // click cannot buy; optional.
    engine::Text* info = nullptr;
};

class UpgradePanelBuilder {
public:
    // The UI object of a name, or null.
    using Finder = std::function<engine::GameObject*(std::string_view name)>;

    // Adds the UpgradeButton to the button object and binds the click to it.
    static UpgradeButton& Wire(const UpgradeButtonParts& parts, UpgradeType upgradeType,
                               UpgradeSo& upgradeSo, CoinSo& coinSo);
    // All three buttons; false when any part was missing.
    static bool WirePanel(const Finder& find, UpgradeSo& upgradeSo, CoinSo& coinSo);
    // The elements WirePanel finds by name and the part it takes from each.
    static std::vector<UiNeededPart> NeededParts();

private:
    static bool WireByName(const Finder& find, UpgradeType upgradeType, UpgradeSo& upgradeSo,
                           CoinSo& coinSo);
};

}  // namespace game
