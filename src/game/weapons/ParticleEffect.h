#pragma once
// Sets off a pooled effect's particle bursts each time the effect is switched on, where it
// stands then: the pool places an effect before switching it on. Bursts of a previous use
// still flying are dropped first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleEffect : public engine::Component {
public:
    ParticleEffect(engine::ParticleSystem& particles, std::vector<engine::ParticleBurst> bursts);

    void OnEnable() override;

private:
    engine::Ref<engine::ParticleSystem> particles_;
    std::vector<engine::ParticleBurst> bursts_;
};

}  // namespace game
