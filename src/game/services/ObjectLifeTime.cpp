#include "game/services/ObjectLifeTime.h"

#include "engine/core/GameObject.h"

namespace game {

void ObjectLifeTime::OnEnable() {
    StartCoroutine(LifeTimeCo());
}

// The engine stops the sequence when the object goes off; this also covers the component
// alone being disabled, so a later switch-on never finds an old timer still running.
void ObjectLifeTime::OnDisable() {
    StopAllCoroutines();
}

engine::Coroutine ObjectLifeTime::LifeTimeCo() {
    co_await engine::WaitForSeconds(lifeTime);
    gameObject().SetActive(false);
}

}  // namespace game
