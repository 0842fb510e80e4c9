/*
 * Wraps the building of a coin label in a prefab: its function puts a rect, a text and a canvas
 * group on the root object, then the CoinPopUp that refers to two of them.
 */
#include "game/economy/FloatingTextTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinPopUp.h"
#include "game/services/UniversalPoolAble.h"

namespace game {

std::unique_ptr<engine::Prefab> FloatingTextTemplate::Make(const Look& look) {
    // The look is captured by value, because the prefab keeps the function after the caller's look
    // may be gone.
    return std::make_unique<engine::Prefab>(look.name, [look](engine::GameObject& root) {
        engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = look.size;
        engine::Text& label = root.AddComponent<engine::Text>();
        label.SetText(look.text);
        label.fontSize = look.fontSize;
        label.color = look.color;
        label.outlineWidth = look.outlineWidth;
        label.alignment = engine::TextAlignment::MiddleCenter;
        label.raycastTarget = false;
        engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
        group.interactable = false;
        group.blocksRaycasts = false;
        CoinPopUp& popUp = root.AddComponent<CoinPopUp>();
        // Both handles point at components of this same object, so they must be added before this
        // point.
        popUp.rectTransform = rect;
        popUp.canvasGroup = group;
        root.AddComponent<UniversalPoolAble>().objectName = look.name;
    });
}

}  // namespace game
