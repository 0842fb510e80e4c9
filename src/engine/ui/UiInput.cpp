/*
 * Turns pointer events into button clicks. BeginFrame feeds the frame's events in order to the
 * down and up handlers, which share the buttons remembered in pressed_ and refused_. A down
 * raycasts and remembers; an up raycasts again and clicks only if both hits agree.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"

namespace engine {

UiInput::UiInput(SceneHost& host, InputSystem& input) : host_(host), input_(input) {
    host_.AddSystem(*this);
    input_.SetPointerOverUiTest(
        [this](Vector2 screenPoint) { return static_cast<bool>(Raycast(screenPoint)); });
}

UiInput::~UiInput() {
    // The installed test captures this object, so it has to go before the object does.
    input_.SetPointerOverUiTest(nullptr);
    LeaveHost();
}

UiHit UiInput::Raycast(Vector2 screenPoint) const {
    UiHit best;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        // The list of enabled canvases is not limited to one host, so those of other hosts are
        // filtered out here.
        if (canvas->gameObject().host() != &host_) {
            continue;
        }
        // Later canvases win ties, so only a strictly lower order keeps the earlier hit.
        if (bestCanvas != nullptr && canvas->sortingOrder < bestCanvas->sortingOrder) {
            continue;
        }
        if (const UiHit hit = canvas->Raycast(screenPoint)) {
            best = hit;
            bestCanvas = canvas;
        }
    }
    return best;
}

void UiInput::BeginFrame() {
    for (const PointerEvent& event : input_.eventsThisFrame()) {
        if (event.type == PointerEvent::Type::Down) {
            OnPointerDown(event.position);
        } else if (event.type == PointerEvent::Type::Up) {
            OnPointerUp(event.position);
        }
    }
}

void UiInput::OnPointerDown(Vector2 screenPoint) {
    // A second press without a release in between would otherwise leave the earlier button reading
    // as held.
    if (Button* before = pressed_.Get()) {
        before->held_ = false;
    }
    const UiHit hit = Raycast(screenPoint);
    pressed_ = hit.button;
    refused_ = hit.refused;
    if (Button* pressed = pressed_.Get()) {
        pressed->held_ = true;
    }
}

void UiInput::OnPointerUp(Vector2 screenPoint) {
    Button* pressed = pressed_.Get();
    // Cleared before Click, so whatever a click handler sets off finds no press still pending.
    pressed_.Reset();
    if (pressed != nullptr) {
        pressed->held_ = false;
    }
    Button* refused = refused_.Get();
    refused_.Reset();
    const UiHit hit = Raycast(screenPoint);
    if (pressed != nullptr && hit.button == pressed) {
        pressed->Click();
    } else if (refused != nullptr && hit.refused == refused) {
        refused->Click();  // tells the player why nothing happens
    }
}

}  // namespace engine
