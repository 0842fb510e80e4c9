#pragma once
// Short-lived particles drawn by the renderer: bursts of dust, splinters, smoke, debris,
// confetti and sparkles, each particle a small round disc facing the camera or a small lit
// cube.
//
// The particles live in a fixed pool made with the system (capacity), so emitting and moving
// them allocate nothing; a burst larger than the room left emits what fits. Each Update moves
// the live ones in game time (gravity scaled per burst, a drag that slows them, growth, a
// fade towards the end of their life for discs) and drops the dead, keeping the live ones at
// the front. The random spread comes from the system's own seeded source, so a seed replays.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Disc, Cube };

// One burst: how many, what they look like and how they fly. Ranges are [min, max].
struct ParticleBurst {
    int count = 10;
    ParticleShape shape = ParticleShape::Disc;
    std::vector<Color> colors{Color{1.0f, 1.0f, 1.0f, 1.0f}};  // each particle picks one
    float speedMin = 1.0f;  // metres per second, in a random direction
    float speedMax = 2.0f;
    float upward = 0.0f;   // metres per second added straight up
    float sizeMin = 0.1f;  // metres across
    float sizeMax = 0.2f;
    float lifeMin = 0.5f;  // seconds
    float lifeMax = 1.0f;
    float gravity = 1.0f;  // times the fall of 9.81 m/s^2; below 0 rises
    float drag = 0.0f;     // the share of speed lost per second
    float growth = 0.0f;   // the size gained per second, as a share of the start size
    Vector3 offset{0.0f};  // from the emitting point, in metres
};

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 spin{0.0f};  // degrees per second about each axis, cubes only
    Color color;
    float startSize = 0.1f;
    float size = 0.1f;
    float age = 0.0f;
    float life = 1.0f;
    float gravity = 1.0f;
    float drag = 0.0f;
    float growth = 0.0f;
    ParticleShape shape = ParticleShape::Disc;

    // 1 for most of its life, falling to 0 over the last third.
    float Fade() const;
};

class ParticleSystem : public Renderer {
public:
    static constexpr std::size_t kDefaultCapacity = 96;
    static constexpr float kFall = 9.81f;

    explicit ParticleSystem(std::size_t capacity = kDefaultCapacity);

    RendererKind kind() const override { return RendererKind::Particles; }

    // Emits at `origin` (world); returns how many fitted.
    int Emit(const ParticleBurst& burst, const Vector3& origin);
    void Clear() { alive_ = 0; }
    void SetSeed(std::uint32_t seed) { random_ = seed != 0 ? seed : 1u; }

    void Update() override;
    // Moves the live particles by `seconds` and drops the dead.
    void Advance(float seconds);

    std::span<const Particle> particles() const { return {pool_.data(), alive_}; }
    std::size_t capacity() const { return pool_.size(); }

private:
    float Random01();
    float Between(float low, float high);
    Vector3 RandomDirection();

    std::vector<Particle> pool_;
    std::size_t alive_ = 0;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
