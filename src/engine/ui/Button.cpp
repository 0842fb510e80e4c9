#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InheritedUiState.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled() || gameObject().isMarkedForDestroy()) {
        return false;
    }
    const InheritedUiState state = InheritedUiState::Of(gameObject());
    return state.interactable && state.takesInput;
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine
