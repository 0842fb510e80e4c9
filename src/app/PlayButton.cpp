#include "app/PlayButton.h"

#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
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

engine::Vector2 ScreenCentre(const engine::GameObject& element) {
    const auto& rect = *element.GetComponent<engine::RectTransform>();
    const auto& canvas = *element.GetComponentInParent<engine::Canvas>();
    const engine::Rect screen = canvas.CanvasToScreen(rect.worldRect());
    return screen.min() + screen.size() * 0.5f;
}

bool PressPlay(GameSession& session) {
    engine::Button* button = FindPlayButton(session.host());
    if (button == nullptr || button->GetComponent<engine::RectTransform>() == nullptr ||
        button->GetComponentInParent<engine::Canvas>() == nullptr) {
        return false;
    }
    const engine::Vector2 centre = ScreenCentre(button->gameObject());
    session.input().PushPointerDown(centre.x, centre.y);
    session.input().PushPointerUp(centre.x, centre.y);
    return true;
}

}  // namespace app
