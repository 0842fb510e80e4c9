// The shipped effects that burst into particles (an arrow sticking, the hit on an archer, the
// explosions, the balloons, the chest) show no sphere, and each time a pooled one is switched
// on again it bursts anew where it stands then, in the same pool of particles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonReader.h"
#include "game/weapons/PoolEffectTemplate.h"
#include "game/weapons/WeaponsConfigReader.h"
#include "support/SceneFixture.h"

namespace {

class ParticleEffectTest : public testing_support::SceneFixture {
protected:
    game::PoolEffectTemplate::Look ShippedLook(const char* name, bool isExplosion) {
        std::vector<std::string> problems;
        engine::JsonReader reader("weapons.json", problems);
        EXPECT_TRUE(reader.LoadFile(std::string(QUELLMOOR_SOURCE_ASSETS) + "/config/weapons.json"));
        game::PoolEffectTemplate::Look look =
            game::WeaponsConfigReader(reader).ReadEffect(name, isExplosion);
        EXPECT_TRUE(problems.empty()) << problems.front();
        return look;
    }
};

TEST_F(ParticleEffectTest, ShippedEffectsBurstInsteadOfShowingASphere) {
    const std::pair<const char*, bool> effects[] = {
        {"damageBuff", false}, {"arrowBomb", true},      {"thunderBomb", true},
        {"bombBalloon", true}, {"normalBalloon", false}, {"chestCollect", false},
        {"arrowImpact", false}};
    for (const auto& [name, isExplosion] : effects) {
        SCOPED_TRACE(name);
        const game::PoolEffectTemplate::Look look = ShippedLook(name, isExplosion);
        ASSERT_FALSE(look.bursts.empty());
        const auto prefab = game::PoolEffectTemplate::Make(look);
        engine::GameObject& effect = host.Instantiate(*prefab);
        Step();
        std::vector<engine::MeshRenderer*> spheres;
        effect.GetComponentsInChildren(spheres, true);
        EXPECT_TRUE(spheres.empty());
        const auto* particles = effect.GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->particles().empty()) << "it bursts when switched on";
        float longest = 0.0f;
        for (const engine::ParticleBurst& burst : look.bursts) {
            longest = std::max(longest, burst.lifeMax);
        }
        EXPECT_LE(longest, look.lifeTime) << "the effect outlives its particles";
    }
}

TEST_F(ParticleEffectTest, AReusedEffectBurstsAnewWhereItStandsInTheSamePool) {
    const auto prefab = game::PoolEffectTemplate::Make(ShippedLook("damageBuff", false));
    engine::GameObject& effect = host.Instantiate(*prefab);
    // As the pool hands out a new effect: switched on already, placed afterwards.
    const engine::Vector3 first{-20.0f, 3.0f, 0.0f};
    effect.transform().SetPosition(first);
    Step();
    const auto& particles = *effect.GetComponent<engine::ParticleSystem>();
    ASSERT_FALSE(particles.particles().empty());
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_NEAR(p.position.x, first.x, 0.5f) << "where it was placed, not where it was made";
    }
    const std::size_t burst = particles.particles().size();
    const engine::Particle* storage = particles.particles().data();
    Step(3);
    effect.SetActive(false);
    const engine::Vector3 place{20.0f, 0.0f, 0.0f};
    effect.transform().SetPosition(place);
    effect.SetActive(true);
    EXPECT_TRUE(particles.particles().empty()) << "the last use's particles are dropped";
    Step();
    ASSERT_EQ(particles.particles().size(), burst) << "the old ones dropped, a whole new burst";
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_NEAR(p.position.x, place.x, 0.5f);
    }
    EXPECT_EQ(particles.particles().data(), storage);
}

}  // namespace
