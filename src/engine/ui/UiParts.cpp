/*
 * Sorts an object's UI components into typed slots in one loop: the family test picks out the UI
 * components, the kind chooses the slot, and each one also counts towards whether the object
 * catches the pointer.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"

namespace engine {
namespace {

// The cast is unchecked, so the caller must have matched T to the component's kind. A slot already
// taken stays as it is, which makes the first component win.
template <class T>
void TakeFirst(T*& slot, UiComponent& component) {
    if (slot == nullptr) {
        slot = static_cast<T*>(&component);
    }
}

bool CatchesPointer(const UiComponent& component) {
    if (!component.enabled()) {
        return false;
    }
    switch (component.uiKind()) {
        case UiComponent::Kind::Button:
            return true;
        case UiComponent::Kind::Graphic:
            return static_cast<const Graphic&>(component).raycastTarget;
        default:
            return false;
    }
}

}  // namespace

UiParts UiParts::Of(const GameObject& object) {
    UiParts parts;
    const ComponentFamily uiFamily = UiComponent::Family();
    for (const auto& owned : object.components()) {
        if (owned->family() != uiFamily) {
            continue;
        }
        auto* component = static_cast<UiComponent*>(owned.get());
        switch (component->uiKind()) {
            case UiComponent::Kind::RectTransform:
                TakeFirst(parts.rect, *component);
                break;
            case UiComponent::Kind::Canvas:
                TakeFirst(parts.canvas, *component);
                break;
            case UiComponent::Kind::CanvasGroup:
                TakeFirst(parts.group, *component);
                break;
            case UiComponent::Kind::View:
                TakeFirst(parts.view, *component);
                break;
            case UiComponent::Kind::Button:
            case UiComponent::Kind::Graphic:
                break;
        }
        // A disabled component still fills its slot above; being enabled matters only for this
        // flag, which stays true once one component has set it.
        parts.catchesPointer = parts.catchesPointer || CatchesPointer(*component);
    }
    return parts;
}

}  // namespace engine
