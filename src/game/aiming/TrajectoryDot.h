#pragma once
// One dot of the trajectory preview. While collecting is on, the castle parts whose preview
// colliders it stays inside are handed to the trajectory manager.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class TrajectoryDot : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Fully transparent: the dot still moves and collides, it is only not seen.
    void DotInvisible();

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
