#pragma once
// A panel that shows and hides itself with a fade of its CanvasGroup's alpha.
//
// Show and Hide animate in unscaled time, so menus work while the game is paused. A view is
// drawn unless it is NotVisible, and takes the pointer and clicks only while Visible or
// Showing: a hiding panel is on its way out and must not catch a second tap. Show on a Visible
// or Showing view and Hide on a NotVisible or Hiding one do nothing. Turning back midway
// (Show while Hiding, Hide while Showing) fades from the alpha reached, over the part of the
// duration that alpha stands for, so the speed stays the same. OnShowComplete and
// OnHideComplete fire when a fade ends, not after SetVisibleImmediate or a reversal.
//
// The view fades the CanvasGroup on its object and adds one when there is none. A view on a
// template (outside every scene) has no clock to animate with; Show and Hide ignore it there.
// A new view is Visible.

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class CanvasGroup;

enum class UIViewState { Visible, NotVisible, Hiding, Showing };

class UIView final : public UiComponent {
public:
    UIView() : UiComponent(Kind::View) {}

    float showDuration = 0.25f;  // seconds, unscaled
    float hideDuration = 0.25f;

    Event<> OnShowComplete;
    Event<> OnHideComplete;

    UIViewState state() const { return state_; }
    bool isDrawn() const { return state_ != UIViewState::NotVisible; }
    bool takesInput() const {
        return state_ == UIViewState::Visible || state_ == UIViewState::Showing;
    }

    void Show();
    void Hide();
    // Ends any fade and puts the view straight into Visible or NotVisible, firing nothing.
    void SetVisibleImmediate(bool visible);

private:
    CanvasGroup& Group();
    // Fades to targetAlpha, then settles in `settled` (Visible or NotVisible).
    void FadeTo(float targetAlpha, float fullDuration, UIViewState settled);
    void Settle(UIViewState settled);

    TweenHandle fade_;
    UIViewState state_ = UIViewState::Visible;
};

}  // namespace engine
