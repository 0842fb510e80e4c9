#pragma once
// Switches its own object off `lifeTime` seconds of scaled game time after each switch-on.
// On a pooled effect that switch-off is what sends it back to the pool.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class ObjectLifeTime : public engine::Component {
public:
    float lifeTime = 0.0f;  // seconds of scaled game time; 0 ends on the next frame

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Coroutine LifeTimeCo();
};

}  // namespace game
