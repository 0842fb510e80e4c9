// A pooled object switched off for a frame and on again for a frame, over and over, in a small
// warm scene: the heap allocations of one such cycle, through operator new and through Bullet's
// own allocator. Two kinds: a box body (a projectile, dropped onto the floor each time) and a
// trigger sphere without a body (a dot, put back into a box it touches each time).

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/BulletAllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kFrame = 0.02;
constexpr int kWarmCycles = 50;  // lets the world's lists reach their size
constexpr int kStaticBoxes = 20;
const Vector3 kTargetPoint(0.0f, 1.0f, 0.0f);

enum class Pooled { BoxBody, TriggerSphere };

class PoolScene {
public:
    explicit PoolScene(Pooled kind) {
        GameObject& floor = host_.CreateObject("floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({100.0f, 1.0f, 10.0f});
        for (int i = 0; i < kStaticBoxes; ++i) {
            GameObject& box = host_.CreateObject("box");
            box.transform().SetPosition({-40.0f + 4.0f * static_cast<float>(i), 1.0f, 0.0f});
            box.AddComponent<engine::BoxCollider>();
        }
        GameObject& target = host_.CreateObject("target");
        target.transform().SetPosition(kTargetPoint);
        target.AddComponent<engine::BoxCollider>();
        // The body falls towards the target; the trigger sits in it.
        spawnPoint_ = kTargetPoint + Vector3(0.0f, kind == Pooled::BoxBody ? 2.0f : 0.0f, 0.0f);
        pooled_ = &host_.CreateObject("pooled");
        pooled_->transform().SetPosition(spawnPoint_);
        if (kind == Pooled::BoxBody) {
            pooled_->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f));
            pooled_->AddComponent<engine::Rigidbody>();
        } else {
            auto& sphere = pooled_->AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.3f);
            sphere.SetTrigger(true);
        }
    }

    // Back to the pool for a frame, then out again at the spawn point for a frame.
    void Cycle() {
        pooled_->SetActive(false);
        Frame();
        pooled_->transform().SetPosition(spawnPoint_);
        pooled_->SetActive(true);
        Frame();
    }

private:
    void Frame() {
        clock_.Advance(kFrame);
        host_.RunFrame();
    }

    engine::ManualClock clock_;
    engine::SceneHost host_{clock_};
    engine::PhysicsWorld world_{host_};
    GameObject* pooled_ = nullptr;
    Vector3 spawnPoint_{0.0f};
};

void PooledBodyReactivation(benchmark::State& state, Pooled kind) {
    PoolScene scene(kind);
    for (int i = 0; i < kWarmCycles; ++i) {
        scene.Cycle();
    }
    const bench::AllocationCounts start = bench::AllocationCountsNow();
    for (auto _ : state) {
        scene.Cycle();
    }
    const bench::AllocationCounts end = bench::AllocationCountsNow();
    const double cycles = static_cast<double>(state.iterations());
    state.counters["news_per_cycle"] = static_cast<double>(end.heap - start.heap) / cycles;
    state.counters["bullet_allocs_per_cycle"] =
        static_cast<double>(end.bullet - start.bullet) / cycles;
}
BENCHMARK_CAPTURE(PooledBodyReactivation, BoxBody, Pooled::BoxBody)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PooledBodyReactivation, TriggerSphere, Pooled::TriggerSphere)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
