#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the progress written.
//
// Robert Penner's formulas. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// tween's first and last writes do not depend on rounding inside a formula. The Back and
// Elastic curves leave [0, 1] in between: InElastic (period 0.3, amplitude 1) dips below 0
// just before it ends.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    OutQuad,
    InQuad,
    InOutQuad,
    OutCubic,
    InCubic,
    OutBack,
    InBack,
    InElastic,
    OutElastic,
    OutBounce,
    InOutSine,
};

float Evaluate(Ease ease, float t);

// The ease whose enumerator is spelt exactly `name` ("OutQuad"), so assets can name one.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
