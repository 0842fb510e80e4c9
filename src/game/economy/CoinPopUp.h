#pragma once
// The floating coin label's handles: the rect whose anchored y rises and the group whose
// alpha fades. The coin manager drives both.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class CoinPopUp : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
