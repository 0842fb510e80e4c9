#pragma once
// The UI components of one object, found in a single pass over its components.
//
// The canvas walks its whole tree for every hit test and every draw list; looking each kind
// up separately would scan every object's components several times over.

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class UIView;

struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    const UIView* view = nullptr;
    bool catchesPointer = false;  // an enabled Button, or an enabled raycast-target graphic

    // The first component of each kind, as GetComponent would find it.
    static UiParts Of(const GameObject& object);
};

}  // namespace engine
