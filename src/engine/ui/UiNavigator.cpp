#include "engine/ui/UiNavigator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiNavigator::UiNavigator(SceneHost& host, InputSystem& input) : host_(host), input_(input) {
    host_.AddSystem(*this);
}

UiNavigator::~UiNavigator() {
    Highlight(nullptr);
    LeaveHost();
}

// The preferred button of what can be reached, else the first.
Button* UiNavigator::FirstChoice() const {
    if (reachable_.empty()) {
        return nullptr;
    }
    const auto preferred = std::find_if(reachable_.begin(), reachable_.end(),
                                        [](const Button* button) { return button->preferred; });
    return preferred != reachable_.end() ? *preferred : reachable_.front();
}

void UiNavigator::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        Highlight(nullptr);
    }
}

void UiNavigator::BeginFrame() {
    if (!enabled_) {
        return;
    }
    CollectReachable();
    if (std::find(reachable_.begin(), reachable_.end(), highlighted_.Get()) == reachable_.end()) {
        Highlight(FirstChoice());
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
    CollectCatchers();
    for (std::size_t i = 0; i < catchers_.size(); ++i) {
        auto* button = catchers_[i].transform->gameObject().GetComponent<Button>();
        if (button != nullptr && button->enabled() && button->navigable &&
            button->IsInteractable() && Uncovered(i, *button)) {
            reachable_.push_back(button);
        }
    }
}

// What catches the pointer, bottom first: canvases by sorting order (among equals the one
// enabled later on top, as the pointer finds them), each in drawing order.
void UiNavigator::CollectCatchers() {
    canvases_.clear();
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        if (canvas->gameObject().host() != &host_) {
            continue;
        }
        // Stable insertion by order; the list is short and sorting it must not allocate.
        auto at = canvases_.end();
        while (at != canvases_.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) {
            --at;
        }
        canvases_.insert(at, canvas);
    }
    catchers_.clear();
    for (Canvas* canvas : canvases_) {
        for (const CanvasElement& element : canvas->CollectElements()) {
            if (element.catchesPointer && element.state.takesInput &&
                element.state.blocksRaycasts) {
                catchers_.push_back({element.transform, canvas->CanvasToScreen(element.rect)});
            }
        }
    }
}

// A tap at the button's centre would reach it: nothing above it there catches the pointer,
// but what lies on the button itself (an icon), which hands the tap on to it.
bool UiNavigator::Uncovered(std::size_t index, const Button& button) const {
    const Rect& own = catchers_[index].screen;
    const Vector2 centre = own.min() + own.size() * 0.5f;
    if (!own.Contains(centre)) {
        return false;
    }
    const Transform& buttonTransform = button.transform();
    for (std::size_t above = index + 1; above < catchers_.size(); ++above) {
        if (!catchers_[above].screen.Contains(centre)) {
            continue;
        }
        const Transform* walk = &catchers_[above].transform->transform();
        while (walk != nullptr && walk != &buttonTransform) {
            walk = walk->parent();
        }
        if (walk == nullptr) {
            return false;
        }
    }
    return true;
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
