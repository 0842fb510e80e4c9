#pragma once
// What a UI element inherits from the views and groups on its object and its ancestors.
//
// Every rule combines the same way from any direction (products and conjunctions), so the
// canvas can build it top-down while it walks its tree and a single button can build it
// bottom-up from its own object.

namespace engine {

class CanvasGroup;
class GameObject;
class UIView;

struct InheritedUiState {
    float alpha = 1.0f;          // product of the enabled groups' alphas
    bool drawn = true;           // no view on the way is NotVisible
    bool takesInput = true;      // every view on the way is Visible or Showing
    bool blocksRaycasts = true;  // every enabled group blocks raycasts
    bool interactable = true;    // every enabled group is interactable

    // This state with a group and a view (either may be null) added.
    InheritedUiState With(const CanvasGroup* group, const UIView* view) const;
    // This state with the group and view of `object` added.
    InheritedUiState With(const GameObject& object) const;
    // The state of `object`: its own view and group and those of all its ancestors.
    static InheritedUiState Of(const GameObject& object);
};

}  // namespace engine
