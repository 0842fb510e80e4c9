/*
 * Simulates particles in a fixed pool whose first alive_ entries are the live ones. Emit fills the
 * slots behind them, and Advance moves them and packs the survivors to the front. All random
 * values come from one generator state, so adding or removing a draw changes everything a seed
 * gives afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float Particle::Fade() const {
    // With a life of 1 second, age 0.5 gives 1.5, clamped to 1, and age 0.9 gives 0.3.
    const float left = life > 0.0f ? 1.0f - age / life : 0.0f;
    return std::clamp(left * 3.0f, 0.0f, 1.0f);
}

ParticleSystem::ParticleSystem(std::size_t capacity) : pool_(std::max<std::size_t>(capacity, 1)) {}

int ParticleSystem::Emit(const ParticleBurst& burst, const Vector3& origin) {
    int emitted = 0;
    for (int i = 0; i < burst.count && alive_ < pool_.size(); ++i) {
        // The slot may hold a dead particle's data, so every field has to be set below.
        Particle& p = pool_[alive_++];
        p.position = origin + burst.offset;
        p.velocity = RandomDirection() * Between(burst.speedMin, burst.speedMax) +
                     Vector3(0.0f, burst.upward, 0.0f);
        p.rotation = Quaternion(glm::radians(
            Vector3(Between(0.0f, 360.0f), Between(0.0f, 360.0f), Between(0.0f, 360.0f))));
        p.spin = RandomDirection() * Between(180.0f, 720.0f);
        // With 3 colours a draw of 0.5 picks index 1. The min covers a draw just below 1 whose
        // product rounds up to the list's size.
        p.color =
            burst.colors.empty()
                ? Color{1.0f, 1.0f, 1.0f, 1.0f}
                : burst.colors[std::min(burst.colors.size() - 1,
                                        static_cast<std::size_t>(
                                            Random01() * static_cast<float>(burst.colors.size())))];
        p.startSize = Between(burst.sizeMin, burst.sizeMax);
        p.size = p.startSize;
        p.age = 0.0f;
        p.life = std::max(0.01f, Between(burst.lifeMin, burst.lifeMax));
        p.gravity = burst.gravity;
        p.drag = burst.drag;
        p.growth = burst.growth;
        p.shape = burst.shape;
        ++emitted;
    }
    return emitted;
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < alive_; ++i) {
        // Worked on as a copy and written back at kept, which is at most i, so no particle still
        // to be visited is overwritten.
        Particle p = pool_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            continue;
        }
        p.velocity.y -= kFall * p.gravity * seconds;
        // Without the floor at 0, a drag of 5 over 0.25 seconds would give -0.25 and reverse the
        // motion.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
        p.position += p.velocity * seconds;
        p.size = p.startSize * (1.0f + p.growth * p.age);
        if (p.shape == ParticleShape::Cube) {
            p.rotation = Quaternion(glm::radians(p.spin * seconds)) * p.rotation;
        }
        pool_[kept++] = p;
    }
    alive_ = kept;
}

// The state must not be 0, since the shifts would then give 0 forever; SetSeed turns a seed of 0
// into 1.
float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same everywhere.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Between(float low, float high) {
    return low + (high - low) * Random01();
}

Vector3 ParticleSystem::RandomDirection() {
    // An even z with an even angle spreads directions evenly over the sphere, without crowding at
    // the poles.
    const float z = Between(-1.0f, 1.0f);
    const float angle = Between(0.0f, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace engine
