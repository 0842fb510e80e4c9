/*
 * Ties the names used in the shell's layout to code through two constant tables. One gives an
 * element name the function that stores a page, or a part of a page, where the shell can reach it;
 * the other gives a button's action the function to run on the shell. The functions are template
 * instances or lambdas without captures, so an entry is a plain function pointer and the shell
 * arrives as an argument. A page has to be bound before its parts, because a part finds its page
 * by searching upward from its own element. Schema lists the same names for checking a layout.
 */
#include "game/shell/ShellBindings.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/presentation/FindNamed.h"
#include "game/shell/ConfirmView.h"
#include "game/shell/HelpView.h"
#include "game/shell/PauseView.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ShellManager.h"
#include "game/shell/StatisticsPage.h"
#include "game/shell/StatisticsView.h"
#include "game/shell/TitleView.h"
#include "game/shell/UserLevelsView.h"

namespace game {
namespace {

using engine::GameObject;

// A page: its component goes onto the element, before its parts are bound.
template <class Page, engine::Ref<Page> ShellManager::*field>
void BindPage(GameObject& element, ShellManager& shell) {
    // Parts look for this component by type through GetComponentInParent, so a part bound before
    // this line has run finds no page and is left unset.
    Page& page = element.AddComponent<Page>();
    page.view = element.GetComponent<engine::UIView>();
    page.shell = &shell;
    // The member pointer is a template argument, not a captured value, which lets each page have
    // its own function that still fits ShellBinding::apply.
    shell.*field = page;
}

// A part of a page: a field of the page component above it.
template <class Page, class Part, engine::Ref<Part> Page::*field>
void BindPart(GameObject& element, ShellManager&) {
    // An element outside a page of this type is passed over without an error, and the field keeps
    // what it had.
    if (Page* page = element.GetComponentInParent<Page>()) {
        page->*field = element.GetComponent<Part>();
    }
}

// A value of the settings page, by the setting it shows.
template <Setting setting>
void BindSettingValue(GameObject& element, ShellManager&) {
    if (SettingsView* page = element.GetComponentInParent<SettingsView>()) {
        // The setting's numeric value is the index, and SettingsView::Refresh casts the index back
        // to a Setting. The two agree only while the settings used here have values from 0 to
        // below kSettingCount.
        page->valueTexts[static_cast<std::size_t>(setting)] = element.GetComponent<engine::Text>();
    }
}

// A row of the Your levels page.
template <int row>
void PlayUserLevel(ShellManager& shell) {
    // Rows count from 0. The page reference is used directly, so userLevelsView must be bound
    // before such a button can be pressed.
    shell.userLevelsView->PlayRow(row);
}

// A button of the settings page: a switch turns over, the others step by `steps`.
template <Setting setting, int steps = 0>
void PressSetting(ShellManager&) {
    // The shell is not needed here, since Press reaches the settings through
    // GameSettings::Instance. The default of 0 steps suits the switches, for which Press ignores
    // the number.
    SettingsView::Press(setting, steps);
}

// Entries are found by name, so their order here does not decide the order of binding; the calls
// to ShellHooks::Bind do. The array's size is deduced, so a new line needs no count changed. The
// kind is passed on by Schema and plays no part in apply.
const std::array kBindings{
    ShellBinding{"titleView", UiBindKind::View, BindPage<TitleView, &ShellManager::titleView>},
    ShellBinding{"pauseView", UiBindKind::View, BindPage<PauseView, &ShellManager::pauseView>},
    ShellBinding{"helpView", UiBindKind::View, BindPage<HelpView, &ShellManager::helpView>},
    ShellBinding{"settingsView", UiBindKind::View,
                 BindPage<SettingsView, &ShellManager::settingsView>},
    ShellBinding{"statisticsView", UiBindKind::View,
                 BindPage<StatisticsView, &ShellManager::statisticsView>},
    ShellBinding{"confirmView", UiBindKind::View,
                 BindPage<ConfirmView, &ShellManager::confirmView>},
    ShellBinding{"userLevelsView", UiBindKind::View,
                 [](GameObject& element, ShellManager& shell) {
                     BindPage<UserLevelsView, &ShellManager::userLevelsView>(element, shell);
                     // Takes the shell's state as it stands at binding time, so
                     // ShellManager::state has to be set before the layout is built, as
                     // ShellBuilder::Build does.
                     shell.userLevelsView->state = shell.state;
                 }},
    ShellBinding{"continueLabel", UiBindKind::Text,
                 BindPart<TitleView, engine::Text, &TitleView::continueLabel>},
    ShellBinding{"confirmText", UiBindKind::Text,
                 BindPart<ConfirmView, engine::Text, &ConfirmView::questionText>},
    ShellBinding{"fastForwardButton", UiBindKind::Object,
                 [](GameObject& element, ShellManager& shell) {
                     // This part belongs to the shell itself, not to a page, so it is bound
                     // without searching the parents. ShellManager checks the reference before
                     // asking whether the button is held, and Space works without it.
                     shell.fastForwardButton = element.GetComponent<engine::Button>();
                 }},
    ShellBinding{"masterVolumeValue", UiBindKind::Text, BindSettingValue<Setting::MasterVolume>},
    ShellBinding{"effectsVolumeValue", UiBindKind::Text, BindSettingValue<Setting::EffectsVolume>},
    ShellBinding{"ambienceVolumeValue", UiBindKind::Text,
                 BindSettingValue<Setting::AmbienceVolume>},
    ShellBinding{"muteValue", UiBindKind::Text, BindSettingValue<Setting::Mute>},
    ShellBinding{"fullscreenValue", UiBindKind::Text, BindSettingValue<Setting::Fullscreen>},
    ShellBinding{"windowSizeValue", UiBindKind::Text, BindSettingValue<Setting::WindowWidth>},
    ShellBinding{"vsyncValue", UiBindKind::Text, BindSettingValue<Setting::Vsync>},
    ShellBinding{"uiScaleValue", UiBindKind::Text, BindSettingValue<Setting::UiScale>},
    ShellBinding{"reduceCameraShakeValue", UiBindKind::Text,
                 BindSettingValue<Setting::ReduceCameraShake>},
    ShellBinding{"difficultyValue", UiBindKind::Text, BindSettingValue<Setting::Difficulty>},
};

// The actions that open a page dereference its reference, so that page must be bound by the time
// the button is pressed. Paired buttons share one function template and differ in the sign of the
// step: MasterVolumeDown passes -1 and MasterVolumeUp passes 1.
const std::array kActions{
    ShellAction{"Continue", [](ShellManager& shell) { shell.ContinueFromTitle(); }},
    ShellAction{"NewGame", [](ShellManager& shell) { shell.AskNewGame(); }},
    ShellAction{"Quit", [](ShellManager& shell) { shell.Quit(); }},
    ShellAction{"Pause", [](ShellManager& shell) { shell.Pause(); }},
    ShellAction{"Resume", [](ShellManager& shell) { shell.Resume(); }},
    ShellAction{"RestartLevel", [](ShellManager& shell) { shell.AskRestartLevel(); }},
    ShellAction{"QuitToTitle", [](ShellManager& shell) { shell.QuitToTitle(); }},
    ShellAction{"OpenSettings", [](ShellManager& shell) { shell.Open(*shell.settingsView); }},
    ShellAction{"OpenHelp", [](ShellManager& shell) { shell.Open(*shell.helpView); }},
    ShellAction{"OpenStatistics", [](ShellManager& shell) { shell.Open(*shell.statisticsView); }},
    ShellAction{"OpenUserLevels", [](ShellManager& shell) { shell.Open(*shell.userLevelsView); }},
    ShellAction{"PlayUserLevel0", PlayUserLevel<0>},
    ShellAction{"PlayUserLevel1", PlayUserLevel<1>},
    ShellAction{"PlayUserLevel2", PlayUserLevel<2>},
    ShellAction{"PlayUserLevel3", PlayUserLevel<3>},
    ShellAction{"PlayUserLevel4", PlayUserLevel<4>},
    ShellAction{"PlayUserLevel5", PlayUserLevel<5>},
    ShellAction{"UserLevelsPrevious",
                [](ShellManager& shell) { shell.userLevelsView->TurnPage(-1); }},
    ShellAction{"UserLevelsNext", [](ShellManager& shell) { shell.userLevelsView->TurnPage(1); }},
    ShellAction{"Back", [](ShellManager& shell) { shell.Back(); }},
    ShellAction{"Confirm", [](ShellManager& shell) { shell.Confirm(); }},
    ShellAction{"MasterVolumeDown", PressSetting<Setting::MasterVolume, -1>},
    ShellAction{"MasterVolumeUp", PressSetting<Setting::MasterVolume, 1>},
    ShellAction{"EffectsVolumeDown", PressSetting<Setting::EffectsVolume, -1>},
    ShellAction{"EffectsVolumeUp", PressSetting<Setting::EffectsVolume, 1>},
    ShellAction{"AmbienceVolumeDown", PressSetting<Setting::AmbienceVolume, -1>},
    ShellAction{"AmbienceVolumeUp", PressSetting<Setting::AmbienceVolume, 1>},
    ShellAction{"ToggleMute", PressSetting<Setting::Mute>},
    ShellAction{"ToggleFullscreen", PressSetting<Setting::Fullscreen>},
    ShellAction{"WindowSizeDown", PressSetting<Setting::WindowWidth, -1>},
    ShellAction{"WindowSizeUp", PressSetting<Setting::WindowWidth, 1>},
    ShellAction{"ToggleVsync", PressSetting<Setting::Vsync>},
    ShellAction{"UiScaleDown", PressSetting<Setting::UiScale, -1>},
    ShellAction{"UiScaleUp", PressSetting<Setting::UiScale, 1>},
    ShellAction{"ToggleReduceCameraShake", PressSetting<Setting::ReduceCameraShake>},
    ShellAction{"DifficultyDown", PressSetting<Setting::Difficulty, -1>},
    ShellAction{"DifficultyUp", PressSetting<Setting::Difficulty, 1>},
};

}  // namespace

// The span looks straight into the constant table, so it stays valid after the call and nothing is
// copied.
std::span<const ShellBinding> ShellBindings::Bindings() {
    return kBindings;
}

std::span<const ShellAction> ShellBindings::Actions() {
    return kActions;
}

// The result points into the table and is not owned by the caller. ShellHooks tests it for null
// before use, and so should any new caller.
const ShellBinding* ShellBindings::FindBinding(std::string_view name) {
    return FindNamed(kBindings, name);
}

const ShellAction* ShellBindings::FindAction(std::string_view name) {
    return FindNamed(kActions, name);
}

// Built anew from the tables on each call, so an added entry reaches the schema without a change
// here. Only names and kinds are handed over, not the functions.
UiLayoutSchema ShellBindings::Schema() {
    UiLayoutSchema schema;
    for (const ShellBinding& binding : kBindings) {
        schema.bindings.push_back({binding.name, binding.kind});
    }
    for (const ShellAction& action : kActions) {
        schema.actions.push_back(action.name);
    }
    schema.neededParts.push_back({"FastForwardButton", UiPart::Button, "the fast-forward", false});
    // Each of these two pages states its own needed parts, so a change to what it needs is made in
    // that page and not here.
    for (const UiNeededPart& need : StatisticsPage::NeededParts()) {
        schema.neededParts.push_back(need);
    }
    for (const UiNeededPart& need : UserLevelsView::NeededParts()) {
        schema.neededParts.push_back(need);
    }
    // Both examples are written out by hand and match entries of the tables above; renaming one of
    // those entries means changing it here too.
    schema.bindingExample = "titleView";
    schema.actionExample = "Continue";
    return schema;
}

}  // namespace game
