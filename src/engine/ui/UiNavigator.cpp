#include "engine/ui/UiNavigator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

UiNavigator::UiNavigator(SceneHost& host, InputSystem& input, const UiInput& ui)
    : host_(host), input_(input), ui_(ui) {
    host_.AddSystem(*this);
}

UiNavigator::~UiNavigator() {
    Highlight(nullptr);
    LeaveHost();
}

void UiNavigator::BeginFrame() {
    CollectReachable();
    if (std::find(reachable_.begin(), reachable_.end(), highlighted_.Get()) == reachable_.end()) {
        Highlight(reachable_.empty() ? nullptr : reachable_.front());
    }
    if (reachable_.empty()) {
        return;
    }
    if (input_.keyDownThisFrame(Key::Down) || input_.keyDownThisFrame(Key::Right)) {
        Highlight(Neighbour(1));
    }
    if (input_.keyDownThisFrame(Key::Up) || input_.keyDownThisFrame(Key::Left)) {
        Highlight(Neighbour(-1));
    }
    if (input_.keyDownThisFrame(Key::Enter) || input_.keyDownThisFrame(Key::Space)) {
        if (Button* button = highlighted_.Get()) {
            button->Click();
        }
    }
}

void UiNavigator::CollectReachable() {
    reachable_.clear();
    canvases_.clear();
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        if (canvas->gameObject().host() == &host_) {
            canvases_.push_back(canvas);
        }
    }
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases_) {
        for (const CanvasElement& element : canvas->CollectElements()) {
            auto* button = element.transform->gameObject().GetComponent<Button>();
            if (button == nullptr || !button->enabled() || !button->navigable ||
                !element.state.drawn || !button->IsInteractable()) {
                continue;
            }
            const Rect screen = canvas->CanvasToScreen(element.rect);
            if (Reachable(*button, screen.min() + screen.size() * 0.5f)) {
                reachable_.push_back(button);
            }
        }
    }
}

bool UiNavigator::Reachable(const Button& button, Vector2 screenCentre) const {
    return ui_.Raycast(screenCentre).button == &button;
}

void UiNavigator::Highlight(Button* button) {
    if (Button* old = highlighted_.Get()) {
        old->highlighted_ = false;
    }
    highlighted_.Reset();
    if (button != nullptr) {
        button->highlighted_ = true;
        highlighted_ = *button;
    }
}

Button* UiNavigator::Neighbour(int steps) const {
    const auto count = static_cast<int>(reachable_.size());
    const auto at = std::find(reachable_.begin(), reachable_.end(), highlighted_.Get());
    const int index = at == reachable_.end() ? 0 : static_cast<int>(at - reachable_.begin());
    return reachable_[static_cast<std::size_t>(((index + steps) % count + count) % count)];
}

}  // namespace engine
