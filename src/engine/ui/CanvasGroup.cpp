/*
 * Stores a group's alpha clamped, so 1.5 becomes 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Clamp01.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

}  // namespace engine
