/*
 * Enabling clears old particles and sets pending_; the next late update resets it and emits the
 * bursts at the position the object has by then.
 */
#include "game/weapons/ParticleEffect.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"

namespace game {

ParticleEffect::ParticleEffect(engine::ParticleSystem& particles,
                               std::vector<engine::ParticleBurst> bursts)
    : particles_(particles), bursts_(std::move(bursts)) {}

void ParticleEffect::OnEnable() {
    particles_->Clear();
    pending_ = true;
}

void ParticleEffect::LateUpdate() {
    if (!pending_) {
        return;
    }
    // Reset before the drawn test, so an undrawn scene uses up the request instead of emitting
    // later.
    pending_ = false;
    if (!gameObject().host()->drawn()) {
        return;  // particles are only ever seen
    }
    engine::ParticleSystem& particles = *particles_;
    const engine::Vector3 origin = transform().position();
    for (const engine::ParticleBurst& burst : bursts_) {
        particles.Emit(burst, origin);
    }
}

}  // namespace game
