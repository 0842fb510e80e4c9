#pragma once
// Settings shared by a whole UI subtree.
//
// Alpha multiplies down the hierarchy (a group at 0.5 under one at 0.5 draws at 0.25). A group
// that is not interactable leaves the buttons below it unusable but still in the way of the
// pointer; one that does not block raycasts lets the pointer through everything below it. A
// disabled group has no effect.

#include "engine/ui/UiComponent.h"

namespace engine {

class CanvasGroup final : public UiComponent {
public:
    CanvasGroup() : UiComponent(Kind::CanvasGroup) {}

    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
