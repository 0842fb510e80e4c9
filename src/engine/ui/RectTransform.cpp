/*
 * Resolves an element's rect by recursion: worldRect asks ParentRect for the enclosing rect, which
 * calls worldRect on the ancestor it finds, until a canvas or the screen supplies a rect of its
 * own and RectIn places each level inside it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetAnchors(Vector2 anchor) {
    anchorMin = anchor;
    anchorMax = anchor;
}

// With a parent of 200 by 100 at (0, 0) and the default fields, boxMin is (100, 50), boxSize is 0,
// size is 100 by 100 and the corner lands at (50, 0).
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 boxMin = parentRect.min() + anchorMin * parentRect.size();
    const Vector2 boxSize = (anchorMax - anchorMin) * parentRect.size();
    const Vector2 size = boxSize + sizeDelta;
    const Vector2 pivotPoint = boxMin + boxSize * pivot + anchoredPosition;
    const Vector2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::worldRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        return canvas->rect();
    }
    return RectIn(ParentRect());
}

Rect RectTransform::ParentRect() const {
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        const GameObject& object = node->gameObject();
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            return rect->worldRect();
        }
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            return canvas->rect();
        }
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace engine
