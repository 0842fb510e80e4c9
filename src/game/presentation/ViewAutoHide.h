#pragma once
// Hides its view a while after it has finished showing: a banner that announces and goes.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class UIView;
}

namespace game {

class ViewAutoHide : public engine::Component {
public:
    float seconds = 2.0f;  // real time on screen once fully shown

    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine HideLater();

    engine::Ref<engine::UIView> view_;
};

}  // namespace game
