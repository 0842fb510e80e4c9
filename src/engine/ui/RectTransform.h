#pragma once
// Where a UI element sits inside its parent's rect.
//
// The anchors are fractions of the parent's rect (0 = left/bottom, 1 = right/top). Where
// anchorMin and anchorMax meet, the element has the size sizeDelta; where they differ, the
// element stretches with the parent and sizeDelta is added to the anchored box. The pivot is
// a fraction of the element's own rect; anchoredPosition is where the pivot sits relative to
// the matching point of the anchored box. The Transform's own position, rotation and scale
// play no part in UI layout.
//
// The parent's rect is the rect of the nearest ancestor with a RectTransform, or the canvas
// when the chain reaches one first; an element on a Canvas's own object is the whole canvas.
// Outside any canvas the parent is the screen.

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class RectTransform final : public UiComponent {
public:
    RectTransform() : UiComponent(Kind::RectTransform) {}

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f};

    // Sets both anchors to one point.
    void SetAnchors(Vector2 anchor);

    // This element's rect when its parent's rect is parentRect.
    Rect RectIn(const Rect& parentRect) const;
    // This element's rect in canvas pixels, through the parent chain.
    Rect worldRect() const;

private:
    Rect ParentRect() const;
};

}  // namespace engine
