/*
 * Computes the canvas scale and walks the object tree for drawing and for hit tests. Both walks go
 * through Enter, which decides whether a node belongs to the tree and derives its rect and
 * inherited state from its parent's, so the two agree on what is where. Raycast converts the point
 * to canvas pixels, finds the topmost catcher and then climbs to a button. Enabled canvases
 * register themselves in one shared list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a canvas can register regardless of static
// initialisation order.
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The nearest enabled button from `hit` up to the canvas: null if there is none.
Button* NearestButton(const GameObject& hit, const GameObject& canvasObject) {
    for (const Transform* node = &hit.transform(); node != nullptr; node = node->parent()) {
        Button* button = node->gameObject().GetComponent<Button>();
        if (button != nullptr && button->isActiveAndEnabled()) {
            return button;
        }
        // Tested after the button lookup, so a button on the canvas object itself still counts but
        // one above it does not.
        if (&node->gameObject() == &canvasObject) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

// Filled by Enter for one step of a walk; use it only when Enter returned true.
struct Canvas::UiNode {
    UiParts parts;
    Rect rect;
    InheritedUiState state;
};

float Canvas::scaleFactor() const {
    const float fitted = ScreenFit();
    float chosen = userScale > 0.0f ? userScale : 1.0f;
    if (chosen > 1.0f && leastSize.x > 0.0f && leastSize.y > 0.0f) {
        // The largest user scale that still leaves leastSize. On a 1920x1080 screen with fitted
        // 1.5 and leastSize 960x540 it is 1920 / 1440 = 1.33, so a userScale of 2 becomes 1.33 and
        // the factor 2.
        const float largest =
            std::min(static_cast<float>(Screen::width()) / (fitted * leastSize.x),
                     static_cast<float>(Screen::height()) / (fitted * leastSize.y));
        chosen = std::max(1.0f, std::min(chosen, largest));
    }
    return fitted * chosen;
}

float Canvas::ScreenFit() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which average to 0 and give scale 1; a
    // plain average would give 1.25.
    const float blended =
        std::exp2(std::lerp(std::log2(widthRatio), std::log2(heightRatio), match));
    if (fitSize.x <= 0.0f || fitSize.y <= 0.0f) {
        return blended;
    }
    // With a blend of 1 on a 720 pixel wide screen, a fitSize width of 1000 lowers the scale to
    // 0.72, so the canvas is 1000 wide.
    return std::min({blended, static_cast<float>(Screen::width()) / fitSize.x,
                     static_cast<float>(Screen::height()) / fitSize.y});
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

Rect Canvas::rect() const {
    const Vector2 extent = size();
    return {0.0f, 0.0f, extent.x, extent.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    return screenPoint / scaleFactor();
}

Rect Canvas::CanvasToScreen(const Rect& canvasRect) const {
    const float scale = scaleFactor();
    return {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale,
            canvasRect.height * scale};
}

InheritedUiState Canvas::StateAboveCanvas() const {
    // Starts at the parent because Enter adds the canvas object's own group and view; counting
    // them here too would turn an alpha of 0.5 into 0.25.
    const Transform* parent = transform().parent();
    return parent != nullptr ? InheritedUiState::Of(parent->gameObject()) : InheritedUiState{};
}

bool Canvas::Enter(GameObject& object, const Rect& parentRect, const InheritedUiState& above,
                   UiNode& node) const {
    if (!object.activeInHierarchy() || object.isMarkedForDestroy()) {
        return false;
    }
    node.parts = UiParts::Of(object);
    const bool isRoot = &object == &gameObject();
    if (node.parts.canvas != nullptr && !isRoot) {
        return false;  // a nested canvas walks its own tree
    }
    node.state = above.With(node.parts.group, node.parts.view);
    // The canvas's own element is the whole canvas; see RectTransform::worldRect.
    node.rect =
        (node.parts.rect == nullptr || isRoot) ? parentRect : node.parts.rect->RectIn(parentRect);
    return node.state.drawn;
}

const std::vector<CanvasElement>& Canvas::CollectElements() {
    // Clearing keeps the storage, and the returned reference shows the new contents after the next
    // call.
    elements_.clear();
    Collect(gameObject(), rect(), StateAboveCanvas());
    return elements_;
}

void Canvas::Collect(GameObject& object, const Rect& parentRect, const InheritedUiState& above) {
    UiNode node;
    if (!Enter(object, parentRect, above, node)) {
        return;
    }
    if (node.parts.rect != nullptr) {
        elements_.push_back({node.parts.rect, node.rect, node.state, node.parts.catchesPointer});
    }
    // An object without a RectTransform adds no element, but its children are still laid out, in
    // the rect it was given.
    for (Transform* child : object.transform().children()) {
        Collect(child->gameObject(), node.rect, node.state);
    }
}

UiHit Canvas::Raycast(Vector2 screenPoint) const {
    RectTransform* hit =
        TopmostAt(gameObject(), rect(), StateAboveCanvas(), ScreenToCanvas(screenPoint));
    if (hit == nullptr) {
        return {};
    }
    Button* button = NearestButton(hit->gameObject(), gameObject());
    if (button == nullptr) {
        return {hit, nullptr};
    }
    if (button->IsInteractable()) {
        return {hit, button};
    }
    // The nearest button is final: if it cannot be clicked, the search does not go on to a button
    // further up.
    return {hit, nullptr, button->IsRefusing() ? button : nullptr};
}

RectTransform* Canvas::TopmostAt(GameObject& object, const Rect& parentRect,
                                 const InheritedUiState& above, Vector2 point) const {
    UiNode node;
    if (!Enter(object, parentRect, above, node)) {
        return nullptr;
    }
    // Both flags only ever switch off further down, so nothing below can be hit either.
    if (!node.state.takesInput || !node.state.blocksRaycasts) {
        return nullptr;
    }
    const std::vector<Transform*>& children = object.transform().children();
    // Last child first and the object itself last is the reverse of the order in Collect, so the
    // first hit is the topmost. The object's rect is not tested before its children, so a child
    // reaching outside it can still be hit.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (RectTransform* hit = TopmostAt((*child)->gameObject(), node.rect, node.state, point)) {
            return hit;
        }
    }
    const bool catches = node.parts.rect != nullptr && node.parts.catchesPointer;
    return catches && node.rect.Contains(point) ? node.parts.rect : nullptr;
}

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return EnabledList();
}

void Canvas::OnEnable() {
    EnabledList().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledList(), this);
}

}  // namespace engine
