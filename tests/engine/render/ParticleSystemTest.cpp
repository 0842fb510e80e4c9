// The particle pool: bursts fill it up to its capacity and no further, particles fly, grow,
// fade and die in game time, the dead leave room for the next burst, and the storage is the
// one made with the system, so nothing is allocated as particles come and go.

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleShape;
using engine::ParticleSystem;

ParticleBurst Burst(int count) {
    ParticleBurst burst;
    burst.count = count;
    burst.speedMin = 2.0f;
    burst.speedMax = 3.0f;
    burst.lifeMin = 0.5f;
    burst.lifeMax = 1.0f;
    burst.gravity = 1.0f;
    return burst;
}

TEST(ParticleSystemTest, ABurstFillsThePoolUpToItsCapacityAndTheDeadMakeRoom) {
    ParticleSystem particles(10);
    const engine::Particle* storage = particles.particles().data();
    EXPECT_EQ(particles.Emit(Burst(6), {1.0f, 2.0f, 3.0f}), 6);
    EXPECT_EQ(particles.Emit(Burst(6), {1.0f, 2.0f, 3.0f}), 4) << "only what fits";
    EXPECT_EQ(particles.particles().size(), 10u);
    particles.Advance(0.4f);
    EXPECT_EQ(particles.particles().size(), 10u) << "none lives less than 0.5 s";
    particles.Advance(0.65f);
    EXPECT_TRUE(particles.particles().empty()) << "none lives more than 1 s";
    EXPECT_EQ(particles.Emit(Burst(10), {0.0f, 0.0f, 0.0f}), 10);
    EXPECT_EQ(particles.particles().data(), storage) << "the same storage, nothing allocated";
    EXPECT_EQ(particles.capacity(), 10u);
}

TEST(ParticleSystemTest, ParticlesSpreadFallGrowAndFadeBeforeTheyDie) {
    ParticleSystem particles(40);
    ParticleBurst burst = Burst(40);
    burst.shape = ParticleShape::Cube;
    burst.growth = 1.0f;
    burst.lifeMin = burst.lifeMax = 1.0f;
    burst.offset = {0.0f, 1.0f, 0.0f};
    const engine::Vector3 origin{5.0f, 0.0f, 0.0f};
    particles.Emit(burst, origin);
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_EQ(p.position, origin + burst.offset);
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
    }
    particles.Advance(0.5f);
    float lowestY = 10.0f;
    float highestY = -10.0f;
    for (const engine::Particle& p : particles.particles()) {
        lowestY = std::min(lowestY, p.position.y);
        highestY = std::max(highestY, p.position.y);
        EXPECT_NEAR(p.size, p.startSize * 1.5f, 1e-4f);
        EXPECT_FLOAT_EQ(p.Fade(), 1.0f) << "half its life";
        // Each has fallen by half of g t^2 against a throw of at most 3 m/s.
        EXPECT_LT(p.position.y, 1.0f + 1.5f - 0.5f * 9.81f * 0.25f + 1e-3f);
    }
    EXPECT_GT(highestY - lowestY, 0.5f) << "spread, not a column";
    particles.Advance(0.4f);
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_LT(p.Fade(), 0.5f) << "fading in the last third";
    }
}

TEST(ParticleSystemTest, TheSameSeedReplaysTheSameBurst) {
    ParticleSystem a(8);
    ParticleSystem b(8);
    a.SetSeed(7);
    b.SetSeed(7);
    a.Emit(Burst(8), {});
    b.Emit(Burst(8), {});
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    }
}

class ParticleSystemSceneTest : public testing_support::SceneFixture {};

// The system moves its particles by itself each frame, in scaled game time.
TEST_F(ParticleSystemSceneTest, ParticlesMoveInScaledGameTime) {
    auto& particles = host.CreateObject("burst").AddComponent<ParticleSystem>(4);
    particles.Emit(Burst(4), {});
    const engine::Vector3 before = particles.particles()[0].position;
    Step();
    EXPECT_NE(particles.particles()[0].position, before);
    Step(60);
    EXPECT_TRUE(particles.particles().empty());
}

}  // namespace
