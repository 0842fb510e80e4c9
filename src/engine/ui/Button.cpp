/*
 * Decides whether a click counts and which event it raises, working out the inherited state afresh
 * on each call.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InheritedUiState.h"

namespace engine {

bool Button::TakesClicks() const {
    if (!isActiveAndEnabled() || gameObject().isMarkedForDestroy()) {
        return false;
    }
    const InheritedUiState state = InheritedUiState::Of(gameObject());
    return state.interactable && state.takesInput;
}

bool Button::IsInteractable() const {
    return interactable && TakesClicks();
}

bool Button::IsRefusing() const {
    return !interactable && TakesClicks();
}

bool Button::Click() {
    if (!interactable) {
        // The subscriber test comes first because TakesClicks climbs through all the ancestors,
        // which is wasted when nobody listens.
        if (onRefusedClick.HasSubscribers() && TakesClicks()) {
            onRefusedClick.Invoke();
        }
        return false;
    }
    if (!TakesClicks()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine
