#pragma once
// A clickable element. Clicks come from the pointer (UiInput: a press and a release on the
// same button) or straight from the renderer or a test through Click().
//
// A click fires onClick only while the button is interactable: its own flag is set, it is
// enabled on an active object, every enabled CanvasGroup above it is interactable, and every
// UIView above it is Visible or Showing. A button catches the pointer even when it is not
// interactable, so a greyed-out button still shields what lies behind it.

#include "engine/core/Event.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Button final : public UiComponent {
public:
    Button() : UiComponent(Kind::Button) {}

    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    // Fires onClick if the button is interactable; returns whether it fired.
    bool Click();
};

}  // namespace engine
