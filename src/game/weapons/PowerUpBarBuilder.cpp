/*
 * Finds the button, image and text of each power-up type by name, puts a PowerUpsButtonManager on
 * the button's object and hands both managers to the registry. NeededParts and WireButton form the
 * element names from the same type word, so the layout check and the lookup stay in step. The
 * registry's two sprites are read during the wiring, so they have to be set before WireBar runs.
 */
#include "game/weapons/PowerUpBarBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/GameReferenceManager.h"
#include "game/weapons/PowerUpSettings.h"
#include "game/weapons/PowerUpsButtonManager.h"

namespace game {
namespace {

// The word the element names start with: Hammer leads to "HammerPowerUp" and "HammerCount". Any
// other type reads as Bomb.
std::string TypeName(PowerUpType powerUpType) {
    return powerUpType == PowerUpType::Hammer ? "Hammer" : "Bomb";
}

// The component of type T on the named object; logs what is missing when there is none.
template <class T>
T* FindPart(const PowerUpBarBuilder::Finder& find, const std::string& name, const char* component) {
    engine::GameObject* object = find(name);
    // An absent object and an object without the component both end as null, with the same error
    // line.
    T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        engine::Log::Error("power-up bar: no element \"" + name + "\" with " + component);
    }
    return part;
}

}  // namespace

bool PowerUpBarBuilder::WireBar(const Finder& find, GameReferenceManager& registry,
                                const PowerUpSettings& settings) {
    // Both buttons are wired before the result is formed, so a missing bomb part neither stops the
    // hammer button nor hides its errors. A button that failed leaves null in the registry.
    registry.bombPowerUp =
        WireButton(find, PowerUpType::Bomb, registry, settings.bombPowerUpNumber);
    registry.hammerPowerUp =
        WireButton(find, PowerUpType::Hammer, registry, settings.hammerPowerUpNumber);
    return registry.bombPowerUp && registry.hammerPowerUp;
}

std::vector<UiNeededPart> PowerUpBarBuilder::NeededParts() {
    constexpr std::string_view kBar = "the power-up bar";
    std::vector<UiNeededPart> parts;
    for (PowerUpType powerUpType : {PowerUpType::Bomb, PowerUpType::Hammer}) {
        const std::string type = TypeName(powerUpType);
        // The button shows itself once a chest has granted its power-up.
        parts.push_back({type + "PowerUp", UiPart::Button, kBar, true});
        parts.push_back({type + "PowerUp", UiPart::Image, kBar, true});
        parts.push_back({type + "Count", UiPart::Text, kBar});
    }
    return parts;
}

PowerUpsButtonManager* PowerUpBarBuilder::WireButton(const Finder& find, PowerUpType powerUpType,
                                                     const GameReferenceManager& registry,
                                                     int powerUpNumber) {
    const std::string type = TypeName(powerUpType);
    // The three lookups run before the test, so one pass logs all that is missing, and the manager
    // is added only to a complete button.
    auto* button = FindPart<engine::Button>(find, type + "PowerUp", "a Button");
    auto* image = FindPart<engine::Image>(find, type + "PowerUp", "an Image");
    auto* count = FindPart<engine::Text>(find, type + "Count", "a Text");
    if (!button || !image || !count) {
        return nullptr;
    }
    PowerUpsButtonManager& manager = button->gameObject().AddComponent<PowerUpsButtonManager>();
    manager.SetParts(
        {*count, *image, *button, registry.activeSprite, registry.deactivateSprite, powerUpType});
    // A claim of nothing: the starting count shown, usable only when positive.
    manager.SetPowerUpButton(powerUpNumber);
    // Both sit on the same object and go together.
    PowerUpsButtonManager* target = &manager;
    button->onClick.Subscribe(target, [target] { target->OnPowerUpButtonClicked(); });
    return target;
}

}  // namespace game
