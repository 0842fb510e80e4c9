/*
 * Maps the names used in a HUD layout to code: kBindings says where a built element is stored, and
 * kActions says what a button click calls. A caller looks a name up with FindBinding or FindAction
 * and then calls the entry's function pointer with the registry and the UI manager, so the tables
 * themselves hold no scene state. Schema flattens both tables into plain names and flags, so that
 * a layout can be checked against the same entries that are later applied.
 */
#include "game/presentation/UiBindings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/UpgradePanelBuilder.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/FindNamed.h"
#include "game/presentation/UiManager.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/StatisticsRecorder.h"
#include "game/weapons/PowerUpBarBuilder.h"

namespace game {
namespace {

using engine::GameObject;
using Registry = GameReferenceManager;

// The target field is a template argument, so each instantiation is an ordinary function that fits
// UiBinding::apply with nothing to capture. BindText<&Registry::coinText> writes the element's
// Text component into registry.coinText, which means the component has to be on the element before
// this runs.
template <engine::Ref<engine::Text> Registry::*field>
void BindText(GameObject& element, Registry& registry, UiManager&) {
    registry.*field = element.GetComponent<engine::Text>();
}

template <engine::Ref<engine::Image> Registry::*field>
void BindImage(GameObject& element, Registry& registry, UiManager&) {
    registry.*field = element.GetComponent<engine::Image>();
}

template <engine::Ref<engine::UIView> Registry::*field>
void BindView(GameObject& element, Registry& registry, UiManager&) {
    registry.*field = element.GetComponent<engine::UIView>();
}

// The trailing flags are positional: shownAtStart, then switchedOnByTheGame. upgradeView sets only
// the first; pastShootInfoObject has to spell out false to reach the second.
const std::array kBindings{
    UiBinding{"levelCountText", UiBindKind::Text,
              [](GameObject& element, Registry&, UiManager& ui) {
                  // This text is a field of the UI manager, not of the registry, so BindText
                  // cannot serve it.
                  ui.levelCountText = element.GetComponent<engine::Text>();
              }},
    UiBinding{"forceText", UiBindKind::Text, BindText<&Registry::forceText>},
    UiBinding{"angleText", UiBindKind::Text, BindText<&Registry::angleText>},
    UiBinding{"lastInputText", UiBindKind::Text, BindText<&Registry::lastInputText>},
    UiBinding{"playerAmountText", UiBindKind::Text, BindText<&Registry::playerAmountText>},
    UiBinding{"enemyAmountText", UiBindKind::Text, BindText<&Registry::enemyAmountText>},
    UiBinding{"winCoinText", UiBindKind::Text, BindText<&Registry::winCoinText>},
    UiBinding{"lostCoinText", UiBindKind::Text, BindText<&Registry::lostCoinText>},
    UiBinding{"coinText", UiBindKind::Text, BindText<&Registry::coinText>},
    UiBinding{"playerFillImage", UiBindKind::Image, BindImage<&Registry::playerFillImage>},
    UiBinding{"enemyFillImage", UiBindKind::Image, BindImage<&Registry::enemyFillImage>},
    UiBinding{"chestPopUpIcon", UiBindKind::Image, BindImage<&Registry::chestPopUpIcon>},
    UiBinding{"showInfoUiView", UiBindKind::View, BindView<&Registry::showInfoUiView>},
    UiBinding{"vsView", UiBindKind::View, BindView<&Registry::vsView>},
    UiBinding{"winView", UiBindKind::View, BindView<&Registry::winView>},
    UiBinding{"lostView", UiBindKind::View, BindView<&Registry::lostView>},
    UiBinding{"chestPopView", UiBindKind::View, BindView<&Registry::chestPopView>},
    UiBinding{"powerUpView", UiBindKind::View, BindView<&Registry::powerUpView>},
    UiBinding{"upgradeView", UiBindKind::View, BindView<&Registry::upgradeView>, true},
    UiBinding{"pastShootInfoObject", UiBindKind::Object,
              [](GameObject& element, Registry& registry, UiManager&) {
                  registry.pastShootInfoObject = element;
              },
              false, true},
    UiBinding{"popTextParent", UiBindKind::Transform,
              [](GameObject& element, Registry& registry, UiManager&) {
                  registry.popTextParent = element.transform();
              }},
};

// The lambdas capture nothing, which is what lets them convert to the plain pointer in
// UiAction::run.
const std::array kActions{
    UiAction{"OnPlayButtonClicked", [](Registry&, UiManager& ui) { ui.OnPlayButtonClicked(); }},
    UiAction{"OnContinueButtonClicked",
             [](Registry&, UiManager& ui) { ui.OnContinueButtonClicked(); }},
    UiAction{"OnRestartButtonClicked",
             [](Registry&, UiManager& ui) { ui.OnRestartButtonClicked(); }},
    UiAction{"OnClaimButtonClicked", [](Registry&, UiManager& ui) { ui.OnClaimButtonClicked(); }},
    // The pop-up's own button closes it; the manager's claim leaves it open.
    UiAction{"HideChestPopView",
             [](Registry& registry, UiManager&) { registry.chestPopView->Hide(); }},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const UiBinding> UiBindings::Bindings() {
    return kBindings;
}

std::span<const UiAction> UiBindings::Actions() {
    return kActions;
}

// The pointer leads into the table, so no caller frees it; HudHooks tests it for null before use.
const UiBinding* UiBindings::FindBinding(std::string_view name) {
    return FindNamed(kBindings, name);
}

const UiAction* UiBindings::FindAction(std::string_view name) {
    return FindNamed(kActions, name);
}

UiLayoutSchema UiBindings::Schema() {
    UiLayoutSchema schema;
    for (const UiBinding& binding : kBindings) {
        schema.bindings.push_back(
            {binding.name, binding.kind, binding.shownAtStart, binding.switchedOnByTheGame});
    }
    for (const UiAction& action : kActions) {
        schema.actions.push_back(action.name);
    }
    // Assigned before the loop appends; the other way round, the assignment would discard what was
    // added.
    schema.neededParts = PowerUpBarBuilder::NeededParts();
    // Initializer-list elements are const, so parts is taken by value: the copy can be changed,
    // and its entries can be moved out below.
    for (auto parts : {UpgradePanelBuilder::NeededParts(), StatisticsRecorder::NeededParts(),
                       EndlessModeNotice::NeededParts()}) {
        for (UiNeededPart& need : parts) {
            schema.neededParts.push_back(std::move(need));
        }
    }
    schema.bindingExample = "coinText";
    schema.actionExample = "OnPlayButtonClicked";
    schema.hasSprites = true;
    return schema;
}

}  // namespace game
