/*
 * Drives one flash amount from 1 down to 0 and writes it to the kept renderers. left_ holds the
 * seconds remaining, and 0 means idle. Flash starts the fade, Update lowers it and OnDisable cuts
 * it short.
 */
#include "game/weapons/HitFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

void HitFlash::Flash() {
    if (renderers_.empty()) {
        std::vector<engine::Renderer*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (engine::Renderer* renderer : found) {
            renderers_.emplace_back(*renderer);
        }
    }
    left_ = kSeconds;
    Write(1.0f);
}

void HitFlash::Update() {
    if (left_ <= 0.0f) {
        return;
    }
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    // With 0.09 of 0.18 seconds left this writes 0.5; the clamp makes the last write exactly 0.
    Write(left_ / kSeconds);
}

void HitFlash::OnDisable() {
    left_ = 0.0f;
    Write(0.0f);
}

void HitFlash::Write(float amount) {
    for (const engine::Ref<engine::Renderer>& renderer : renderers_) {
        if (engine::Renderer* live = renderer.Get()) {
            live->flash = amount;
        }
    }
}

}  // namespace game
