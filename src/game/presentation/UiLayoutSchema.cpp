/*
 * Looks up binding rules and button actions by exact name with a linear search.
 */
#include "game/presentation/UiLayoutSchema.h"

#include <algorithm>

namespace game {

// Null when no rule has the name; otherwise the pointer leads into `bindings` and lasts until that
// vector changes.
const UiBindRule* UiLayoutSchema::FindBinding(std::string_view name) const {
    const auto found = std::find_if(bindings.begin(), bindings.end(),
                                    [name](const UiBindRule& rule) { return rule.name == name; });
    return found != bindings.end() ? &*found : nullptr;
}

bool UiLayoutSchema::HasAction(std::string_view name) const {
    return std::find(actions.begin(), actions.end(), name) != actions.end();
}

}  // namespace game
