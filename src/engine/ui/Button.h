#pragma once
// A clickable element. Clicks come from the pointer (UiInput: a press and a release on the
// same button) or straight from the renderer or a test through Click().
//
// A click fires onClick only while the button is interactable: its own flag is set, it is
// enabled on an active object, every enabled CanvasGroup above it is interactable, and every
// UIView above it is Visible or Showing. A button catches the pointer even when it is not
// interactable, so a greyed-out button still shields what lies behind it.
//
// The menu keys (UiNavigator) move a highlight between navigable buttons; the renderer draws
// the highlighted one with an outline. held() is true from a pointer press on the button to
// its release, for buttons that act while held down.

#include "engine/core/Event.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Button final : public UiComponent {
public:
    Button() : UiComponent(Kind::Button) {}

    bool interactable = true;
    bool navigable = true;  // the menu keys may highlight it
    bool preferred = false;  // a menu that opens highlights it first (its main choice)
    Event<> onClick;

    // Raised instead of onClick by a click on a button that only its own flag holds back
    // (its views and groups would let it through): the place to tell the player why.
    Event<> onRefusedClick;

    bool IsInteractable() const;
    // Whether only the button's own interactable flag stops a click now.
    bool IsRefusing() const;
    // Fires onClick if the button is interactable, onRefusedClick if it is refusing; returns
    // whether onClick fired.
    bool Click();

    bool highlighted() const { return highlighted_; }
    bool held() const { return held_; }

private:
    bool TakesClicks() const;

    friend class UiNavigator;
    friend class UiInput;
    bool highlighted_ = false;
    bool held_ = false;
};

}  // namespace engine
