#pragma once
// A sprite drawn in its element's rect, tinted by colour, optionally only partly filled.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Horizontal fills from the left edge: a fill amount of 0.25 draws the left quarter.
enum class ImageFillMethod { None, Horizontal };

class Image final : public Graphic {
public:
    std::string sprite;  // a name the renderer resolves; empty draws a plain rect
    ImageFillMethod fillMethod = ImageFillMethod::None;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; only read with a fill method.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
