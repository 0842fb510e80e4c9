/*
 * Stores the fill share clamped, so -0.2 becomes 0.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Clamp01.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

}  // namespace engine
