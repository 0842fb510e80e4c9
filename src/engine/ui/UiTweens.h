#pragma once
// Tweens of UI values, on the runner passed first, like engine/tween/Tweens.h.
//
// The start value is read when the function is called. Each tween is bound to the object of
// the component it writes, so it dies with it. Handles chain as usual (.SetUpdate(true) for
// menus that must animate while the game is paused).

#include "engine/tween/TweenRunner.h"

namespace engine {

class CanvasGroup;
class RectTransform;

namespace UiTweens {

TweenHandle AnchorPosY(TweenRunner& runner, RectTransform& rect, float end, float duration);
TweenHandle Fade(TweenRunner& runner, CanvasGroup& group, float end, float duration);

}  // namespace UiTweens
}  // namespace engine
