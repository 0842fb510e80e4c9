#pragma once
// What one UI layout file may bind and do, as its reader and checker see it: the names of the
// fields its elements may be bound to (with the part each needs), the names of its button
// actions, the parts its builders find by name, and the examples its problem lines give. The
// game's HUD (UiBindings) and the shell's menus (ShellBindings) each make one from their own
// tables, so both files are read and checked by the same code.

#include <string_view>
#include <vector>

#include "game/presentation/UiNeededPart.h"

namespace game {

enum class UiBindKind { Text, Image, View, Object, Transform };

struct UiBindRule {
    std::string_view name;
    UiBindKind kind;
    bool shownAtStart = false;         // a view the scene starts from; the others start hidden
    bool switchedOnByTheGame = false;  // may be authored switched off
};

struct UiLayoutSchema {
    std::vector<UiBindRule> bindings;
    std::vector<std::string_view> actions;
    std::vector<UiNeededPart> neededParts;
    std::string_view bindingExample;  // for "a UI field of the game, such as ..."
    std::string_view actionExample;   // for "a button action such as ..."
    bool hasSprites = false;          // the file names the power-up sprites

    const UiBindRule* FindBinding(std::string_view name) const;
    bool HasAction(std::string_view name) const;
};

}  // namespace game
