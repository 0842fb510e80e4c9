/*
 * Builds float tweens whose getter and setter hold the component by reference, so each tween is
 * linked to its object's liveness to keep them from running after the object is gone.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {

// Only y is written, so x can be changed or tweened separately meanwhile.
TweenHandle AnchorPosY(TweenRunner& runner, RectTransform& rect, float end, float duration) {
    return Tweens::Float(
               runner, [&rect] { return rect.anchoredPosition.y; },
               [&rect](float y) { rect.anchoredPosition.y = y; }, end, duration)
        .SetLink(rect.gameObject().liveness());
}

TweenHandle Fade(TweenRunner& runner, CanvasGroup& group, float end, float duration) {
    return Tweens::Float(
               runner, [&group] { return group.alpha(); },
               [&group](float alpha) { group.SetAlpha(alpha); }, end, duration)
        .SetLink(group.gameObject().liveness());
}

}  // namespace engine::UiTweens
