/*
 * Folds groups and views into one state, starting from defaults that change nothing. A missing
 * component therefore leaves the state as it was, and once a flag is false no later step sets it
 * again.
 */
#include "engine/ui/InheritedUiState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIView.h"

namespace engine {

InheritedUiState InheritedUiState::With(const CanvasGroup* group, const UIView* view) const {
    InheritedUiState state = *this;
    if (group != nullptr && group->enabled()) {
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    if (view != nullptr) {
        state.drawn = state.drawn && view->isDrawn();
        state.takesInput = state.takesInput && view->takesInput();
    }
    return state;
}

InheritedUiState InheritedUiState::With(const GameObject& object) const {
    return With(object.GetComponent<CanvasGroup>(), object.GetComponent<UIView>());
}

InheritedUiState InheritedUiState::Of(const GameObject& object) {
    InheritedUiState state;
    // Begins at the object itself and climbs to the root: alphas 0.5 here and 0.8 on the parent
    // give 0.4.
    for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        state = state.With(node->gameObject());
    }
    return state;
}

}  // namespace engine
