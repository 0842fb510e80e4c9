/*
 * Finds buttons by object name and taps them with a pointer press and release at their centre on
 * the screen. The taps are only pushed into the session's input, so true means that a tap was
 * sent, not that the button reacted to it.
 */
#include "app/PlayButton.h"

#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

engine::Button* FindButton(engine::SceneHost& host, std::string_view name) {
    std::vector<engine::Button*> buttons;
    host.FindObjectsOfType(buttons);
    // The first match wins when several buttons share a name.
    for (engine::Button* button : buttons) {
        if (button->gameObject().name == name) {
            return button;
        }
    }
    return nullptr;
}

// ScreenCentre dereferences both components without a test, so this has to hold before a button is
// tapped.
bool OnCanvas(const engine::Button* button) {
    return button != nullptr && button->GetComponent<engine::RectTransform>() != nullptr &&
           button->GetComponentInParent<engine::Canvas>() != nullptr;
}

void Tap(GameSession& session, const engine::Button& button) {
    const engine::Vector2 centre = ScreenCentre(button.gameObject());
    session.input().PushPointerDown(centre.x, centre.y);
    session.input().PushPointerUp(centre.x, centre.y);
}

}  // namespace

engine::Vector2 ScreenCentre(const engine::GameObject& element) {
    const auto& rect = *element.GetComponent<engine::RectTransform>();
    const auto& canvas = *element.GetComponentInParent<engine::Canvas>();
    const engine::Rect screen = canvas.CanvasToScreen(rect.worldRect());
    // A rectangle from (100, 50) with size (200, 80) gives (200, 90).
    return screen.min() + screen.size() * 0.5f;
}

bool TapButton(GameSession& session, std::string_view name) {
    engine::Button* button = FindButton(session.host(), name);
    if (!OnCanvas(button)) {
        return false;
    }
    Tap(session, *button);
    return true;
}

bool PressPlay(GameSession& session) {
    // Looked up before the title is touched, so that a false result leaves no tap behind.
    engine::Button* play = FindButton(session.host(), kPlayButtonName);
    if (!OnCanvas(play)) {
        return false;
    }
    engine::Button* title = FindButton(session.host(), kTitleContinueButtonName);
    if (OnCanvas(title) && title->IsInteractable()) {
        Tap(session, *title);
    }
    Tap(session, *play);
    return true;
}

}  // namespace app
