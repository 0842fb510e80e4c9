#include "app/PlayButton.h"

#include <vector>

#include "app/GameSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

engine::Button* FindPlayButton(engine::SceneHost& host) {
    std::vector<engine::Button*> buttons;
    host.FindObjectsOfType(buttons);
    for (engine::Button* button : buttons) {
        if (button->gameObject().name == kPlayButtonName) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

bool PressPlay(GameSession& session) {
    engine::Button* button = FindPlayButton(session.host());
    const auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    const auto* canvas =
        button != nullptr ? button->GetComponentInParent<engine::Canvas>() : nullptr;
    if (rect == nullptr || canvas == nullptr) {
        return false;
    }
    const engine::Rect screen = canvas->CanvasToScreen(rect->worldRect());
    const engine::Vector2 centre = screen.min() + screen.size() * 0.5f;
    session.input().PushPointerDown(centre.x, centre.y);
    session.input().PushPointerUp(centre.x, centre.y);
    return true;
}

}  // namespace app
