#pragma once
// The root of a UI tree: its size on the screen, its elements in drawing order, hit tests.
//
// Layout works in canvas pixels at the reference resolution. The canvas scales to the
// screen by the screen's width ratio, its height ratio, or a blend of both (in log space, so
// 0.5 weighs a doubled width and a halved height alike): matchWidthOrHeight 0 follows the
// width, 1 the height. userScale multiplies that (a player's choice of a larger or smaller UI:
// 1.5 draws everything half as large again and makes the canvas a third smaller). A user scale
// above 1 gives way where it would make the canvas smaller than leastSize (the canvas pixels
// its layout needs; 0 for no limit), never below 1, so a larger UI still fits the screen.
// fitSize is what must always show: a screen narrower or taller than the blend allows (a
// portrait window) shrinks the scale until the canvas holds fitSize (0 for no limit). The
// canvas is then Screen size / scaleFactor canvas pixels large, with (0, 0) at its bottom left.
// Drawing and hit tests both go through scaleFactor, so what is drawn is what the pointer hits.
//
// Elements are the active objects with a RectTransform below the canvas, depth first in
// sibling order, which is the drawing order: a later element lies on top. A nested Canvas
// collects its own subtree. A view that is NotVisible hides its whole subtree.
//
// Raycast finds the topmost element under a screen point that catches the pointer: one with
// an enabled Button, or an enabled Image or Text that is a raycast target, that takes input
// (no hiding or hidden view above it) and that no CanvasGroup lets through. Its alpha does not
// matter: a transparent full-screen blocker is a common way to make a panel modal. The hit's
// button is the nearest enabled Button on the element or above it, when it is interactable,
// so a click on a button's icon reaches the button.
//
// Enabled canvases are listed in the order they were enabled, so the UI of every scene host
// can be found without searching the objects.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/InheritedUiState.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Button;
class RectTransform;

struct CanvasElement {
    RectTransform* transform = nullptr;
    Rect rect;  // canvas pixels
    InheritedUiState state;
    bool catchesPointer = false;  // a Button or a raycast-target graphic
};

struct UiHit {
    RectTransform* element = nullptr;  // what stopped the pointer
    Button* button = nullptr;          // what a click there would press; null if nothing would
    Button* refused = nullptr;         // a refusing button a click there would reach instead

    explicit operator bool() const { return element != nullptr; }
};

class Canvas final : public UiComponent {
public:
    Canvas() : UiComponent(Kind::Canvas) {}

    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float userScale = 1.0f;  // a value that is not positive counts as 1
    Vector2 leastSize{0.0f, 0.0f};
    Vector2 fitSize{0.0f, 0.0f};
    int sortingOrder = 0;  // a higher order draws on top of a lower one

    float scaleFactor() const;
    // In canvas pixels.
    Vector2 size() const;
    Rect rect() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Rect CanvasToScreen(const Rect& canvasRect) const;

    // Both walk the tree again on every call; the element list is kept between calls, so
    // neither allocates once warm.
    const std::vector<CanvasElement>& CollectElements();
    UiHit Raycast(Vector2 screenPoint) const;

    static const std::vector<Canvas*>& enabledCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct UiNode;

    // The object as a node of this canvas's tree, or false where the walk does not enter it.
    bool Enter(GameObject& object, const Rect& parentRect, const InheritedUiState& above,
               UiNode& node) const;
    void Collect(GameObject& object, const Rect& parentRect, const InheritedUiState& above);
    // The topmost element of the subtree that catches the pointer at `point`; later
    // siblings and children lie on top of what came before them.
    RectTransform* TopmostAt(GameObject& object, const Rect& parentRect,
                             const InheritedUiState& above, Vector2 point) const;
    InheritedUiState StateAboveCanvas() const;
    // The scale that fits the reference resolution to the screen, before the user's.
    float ScreenFit() const;

    std::vector<CanvasElement> elements_;
};

}  // namespace engine
