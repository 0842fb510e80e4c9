/*
 * Looks up the UI elements of each upgrade type by composed names, attaches an UpgradeButton to
 * the button object, fills its private references and binds its two clicks. WirePanel runs
 * WireByName for each type, and that calls Wire once the six required parts are found. NeededParts
 * spells out the same names for the layout reader, so a suffix changed in WireByName must be
 * changed there too.
 */
#include "game/economy/UpgradePanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeType.h"

namespace game {
namespace {

// Both the wiring and the list of needed parts walk this array, so a type left out here gets
// neither a button nor a required element.
constexpr UpgradeType kPanelOrder[] = {UpgradeType::Army, UpgradeType::Gear, UpgradeType::Castle};

// The component of type T on the named object; logs what is missing when there is none.
template <class T>
T* FindPart(const UpgradePanelBuilder::Finder& find, std::string name, const char* component) {
    // A missing object and an object without the component both end as null and share one log
    // line, such as: no element "ArmyIcon" with an Image.
    engine::GameObject* object = find(name);
    T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        engine::Log::Error("upgrade panel: no element \"" + name + "\" with " + component);
    }
    return part;
}

}  // namespace

// The button object must already carry its Button, which is dereferenced below; WireByName has
// checked that. Call it once per button object, since each call adds another component and another
// pair of click subscriptions.
UpgradeButton& UpgradePanelBuilder::Wire(const UpgradeButtonParts& parts, UpgradeType upgradeType,
                                         UpgradeSo& upgradeSo, CoinSo& coinSo) {
    engine::GameObject& object = parts.buttonObject;
    UpgradeButton& upgrade = object.AddComponent<UpgradeButton>();
    upgrade.upgradeType = upgradeType;
    upgrade.upgradeButton = object.GetComponent<engine::Button>();
    upgrade.upgradeImage = object.GetComponent<engine::Image>();
    upgrade.upgradeIcon = parts.icon;
    upgrade.upgradeText = parts.title;
    upgrade.levelText = parts.level;
    upgrade.coinText = parts.price;
    // The layout's text and colour are copied now, because the same line can later show "MAX" or a
    // refusal. Without an info line, the description stays empty and the colour white.
    if (parts.info != nullptr) {
        upgrade.infoText = *parts.info;
        upgrade.description = parts.info->text();
        upgrade.descriptionColor = parts.info->color;
    }
    upgrade.upgradeSo = &upgradeSo;
    upgrade.coinSo = &coinSo;
    // Both sit on the same object and go together.
    UpgradeButton* target = &upgrade;
    engine::Button& button = *object.GetComponent<engine::Button>();
    button.onClick.Subscribe(target, [target] { target->OnUpgradeButtonClicked(); });
    button.onRefusedClick.Subscribe(target, [target] { target->OnRefusedClick(); });
    return upgrade;
}

bool UpgradePanelBuilder::WirePanel(const Finder& find, UpgradeSo& upgradeSo, CoinSo& coinSo) {
    bool complete = true;
    for (UpgradeType upgradeType : kPanelOrder) {
        // The call stands to the left of &&, so it still runs after an earlier type has failed:
        // the other buttons get wired and their missing parts logged.
        complete = WireByName(find, upgradeType, upgradeSo, coinSo) && complete;
    }
    return complete;
}

std::vector<UiNeededPart> UpgradePanelBuilder::NeededParts() {
    constexpr std::string_view kPanel = "the upgrade panel";
    std::vector<UiNeededPart> parts;
    for (UpgradeType upgradeType : kPanelOrder) {
        const std::string type(UpgradeTypeName(upgradeType));
        // The button object is listed twice because two components are needed from it. <Type>Info
        // is not listed, as a panel may do without it.
        parts.push_back({type + "Upgrade", UiPart::Button, kPanel});
        parts.push_back({type + "Upgrade", UiPart::Image, kPanel});
        parts.push_back({type + "Icon", UiPart::Image, kPanel});
        parts.push_back({type + "Name", UiPart::Text, kPanel});
        parts.push_back({type + "Level", UiPart::Text, kPanel});
        parts.push_back({type + "Price", UiPart::Text, kPanel});
    }
    return parts;
}

bool UpgradePanelBuilder::WireByName(const Finder& find, UpgradeType upgradeType,
                                     UpgradeSo& upgradeSo, CoinSo& coinSo) {
    const std::string type(UpgradeTypeName(upgradeType));
    // All six lookups run before the test, so one pass logs every missing part and not just the
    // first.
    auto* button = FindPart<engine::Button>(find, type + "Upgrade", "a Button");
    auto* background = FindPart<engine::Image>(find, type + "Upgrade", "an Image");
    auto* icon = FindPart<engine::Image>(find, type + "Icon", "an Image");
    auto* title = FindPart<engine::Text>(find, type + "Name", "a Text");
    auto* level = FindPart<engine::Text>(find, type + "Level", "a Text");
    auto* price = FindPart<engine::Text>(find, type + "Price", "a Text");
    if (!button || !background || !icon || !title || !level || !price) {
        return false;
    }
    // Searched without FindPart because a missing info line is no error: it stays null and nothing
    // is logged.
    engine::GameObject* infoObject = find(type + "Info");
    engine::Text* info = infoObject != nullptr ? infoObject->GetComponent<engine::Text>() : nullptr;
    Wire({button->gameObject(), *icon, *title, *level, *price, info}, upgradeType, upgradeSo,
         coinSo);
    return true;
}

}  // namespace game
