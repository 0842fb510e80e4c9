/*
 * Drives a panel's visibility as a small state machine: Show and Hide start a fade and mark it as
 * under way, and the fade's completion calls Settle, which fixes the final state and fires the
 * event.
 */
#include "engine/ui/UIView.h"

#include <cmath>

#include "engine/core/SceneHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace engine {

void UIView::Show() {
    if (takesInput()) {
        return;
    }
    FadeTo(1.0f, showDuration, UIViewState::Visible);
}

void UIView::Hide() {
    if (!takesInput()) {
        return;
    }
    FadeTo(0.0f, hideDuration, UIViewState::NotVisible);
}

void UIView::SetVisibleImmediate(bool visible) {
    // Killed first, so that a running fade cannot write over the alpha set next or settle the
    // state later.
    fade_.Kill();
    Group().SetAlpha(visible ? 1.0f : 0.0f);
    state_ = visible ? UIViewState::Visible : UIViewState::NotVisible;
}

CanvasGroup& UIView::Group() {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        return *group;
    }
    return gameObject().AddComponent<CanvasGroup>();
}

void UIView::FadeTo(float targetAlpha, float fullDuration, UIViewState settled) {
    SceneHost* host = gameObject().host();
    if (host == nullptr) {
        return;
    }
    fade_.Kill();
    CanvasGroup& group = Group();
    state_ = settled == UIViewState::Visible ? UIViewState::Showing : UIViewState::Hiding;
    // At alpha 0.4, a Show of 0.25 seconds gets 0.25 * 0.6 = 0.15 seconds.
    const float duration = fullDuration * std::abs(targetAlpha - group.alpha());
    // The tween dies with this object, so the callback never outlives the view.
    fade_ = UiTweens::Fade(host->tweens(), group, targetAlpha, duration)
                .SetUpdate(true)
                .OnComplete([this, settled] { Settle(settled); });
}

void UIView::Settle(UIViewState settled) {
    // Set before the event fires, so that a handler already sees the settled state.
    state_ = settled;
    (settled == UIViewState::Visible ? OnShowComplete : OnHideComplete).Invoke();
}

}  // namespace engine
