#pragma once
// One dot of the trajectory preview. While collecting is on, the castle parts whose preview
// colliders it stays inside are handed to the trajectory manager. Any touch of a castle part's
// preview collider is told to the manager, which turns the row to the touch colour while it
// lasts: the sign that the shot will aim itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class TrajectoryDot : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color touchColor{1.0f, 1.0f, 1.0f, 1.0f};  // its alpha is not used

    // Fully transparent: the dot still moves and collides, it is only not seen.
    void DotInvisible();
    // The touch colour at the dot's own alpha, or back to the colour it had before.
    void ShowTouch(bool touching);

    // A row moved in this frame meets the parts afresh, so the touch is told on entering too.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Color _restColor{0.0f};
    bool _isShowingTouch = false;
};

}  // namespace game
