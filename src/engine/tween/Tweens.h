#pragma once
// Factory functions for common tweens, each on the runner passed first.
//
// The start value is read (through the getter, or from the transform) when the function is
// called. The transform helpers write the local pose and are bound to the transform's object,
// so they die with it. Every handle can be chained: Tweens::LocalScale(...).SetEase(...).
//
// ShakeRotation shakes the local rotation around its value at the start: about `vibrato`
// random offsets per second (vibrato * duration in all, at least one), each an Euler offset
// whose axes stay within +-strength degrees and that reaches the full strength on at least
// one axis. Successive offsets point roughly opposite ways; `randomness` (0..180 degrees)
// turns each one away from the exact opposite of the one before, so 0 gives a regular
// back-and-forth. With fadeOut the amplitude falls linearly to zero over the duration. The
// rotation eases in and out of each offset (no jumps) and ends exactly on the start. The
// tween's ease (OutQuad by default, like every tween) paces the walk along the offsets.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine::Tweens {

TweenHandle Float(TweenRunner& runner, std::function<float()> getter,
                  std::function<void(float)> setter, float end, float duration);
TweenHandle Vector3To(TweenRunner& runner, std::function<Vector3()> getter,
                      std::function<void(Vector3)> setter, Vector3 end, float duration);
TweenHandle ColorTo(TweenRunner& runner, std::function<Color()> getter,
                    std::function<void(Color)> setter, Color end, float duration);
// Turns the shortest way.
TweenHandle QuaternionTo(TweenRunner& runner, std::function<Quaternion()> getter,
                         std::function<void(Quaternion)> setter, Quaternion end, float duration);

TweenHandle LocalMove(TweenRunner& runner, Transform& transform, Vector3 end, float duration);
// Turns the shortest way.
TweenHandle LocalRotation(TweenRunner& runner, Transform& transform, Quaternion end,
                          float duration);
TweenHandle LocalScale(TweenRunner& runner, Transform& transform, Vector3 end, float duration);

TweenHandle ShakeRotation(TweenRunner& runner, Transform& transform, float duration,
                          Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                          bool fadeOut = true);

}  // namespace engine::Tweens
