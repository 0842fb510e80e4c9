#pragma once
// Sets off a pooled effect's particle bursts each time the effect is switched on, where it
// stands by the end of that frame: the pool hands out a new effect already switched on and
// its caller places it afterwards, so the bursts wait for the late update. Bursts of a
// previous use still flying are dropped first. In a scene that nothing draws it sets off
// nothing: the particles are only ever seen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleEffect : public engine::Component {
public:
    ParticleEffect(engine::ParticleSystem& particles, std::vector<engine::ParticleBurst> bursts);

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ParticleSystem> particles_;
    std::vector<engine::ParticleBurst> bursts_;
    bool pending_ = false;
};

}  // namespace game
