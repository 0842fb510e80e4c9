// Steps a scene of 300 bodies and 40 triggers: 20 rag dolls of 11 boxes and capsules held by
// cone-twist joints, 80 loose boxes and balls, 20 still trigger zones and 20 trigger probes
// swept back and forth through everything. Reports the cost of a step and the heap
// allocations per step, both through operator new and through Bullet's own allocator, once
// the scene is warm.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/BulletAllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// ---- the scene -----------------------------------------------------------------------------

constexpr int kRagdolls = 20;
constexpr int kLooseBodies = 80;
constexpr int kZones = 20;
constexpr int kProbes = 20;
constexpr int kSteps = 500;  // 10 s of game time
constexpr int kWarmSteps = 100;
// Each pass of Run advances the clock by this much and runs one frame, so the per-step figures
// mean one physics step only while a frame holds one fixed step. 500 steps of 0.02 s make the 10
// s.
constexpr double kStep = 0.02;

// Moves a kinematic trigger probe back and forth along x.
class Sweeper : public engine::Component {
public:
    Sweeper(Vector3 centre, float phase) : centre_(centre), phase_(phase) {}
    // The target is worked out from the stored centre, not from where the probe is now, so errors
    // cannot add up into drift. The phase grows by 2 radians a second, so one swing there and back
    // takes about 3.14 s, or 157 steps of 0.02 s. MovePosition needs the Rigidbody that the scene
    // adds before this component.
    void FixedUpdate() override {
        phase_ += 2.0f * engine::Time::fixedDeltaTime();
        GetComponent<Rigidbody>()->MovePosition(centre_ + Vector3(6.0f * std::sin(phase_), 0, 0));
    }

private:
    Vector3 centre_;
    // In radians. The scene passes the probe's index, so the probes swing out of step with each
    // other.
    float phase_;
};

class Scene {
public:
    Scene() {
        // One unit thick and centred at -0.5, so its top is at y = 0, the level the other heights
        // are measured from. It has no Rigidbody and is not counted among the bodies.
        Box(host.CreateObject("ground"), {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 40.0f});
        for (int i = 0; i < kRagdolls; ++i) {
            Ragdoll({-150.0f + 15.0f * static_cast<float>(i), 3.0f, 0.0f});
        }
        for (int i = 0; i < kLooseBodies; ++i) {
            Loose(i);
        }
        // Each zone sits 6 to the right of a rag doll's start and reaches from +5 to +7. The probe
        // of the same index swings 6 either way from that start, so it enters and leaves the zone
        // on every swing.
        for (int i = 0; i < kZones; ++i) {
            GameObject& zone = host.CreateObject("zone");
            Box(zone, {-150.0f + 15.0f * static_cast<float>(i) + 6.0f, 1.0f, 0.0f}, Vector3(2.0f))
                .SetTrigger(true);
        }
        for (int i = 0; i < kProbes; ++i) {
            GameObject& probe = host.CreateObject("probe");
            const Vector3 centre(-150.0f + 15.0f * static_cast<float>(i), 0.6f, 0.0f);
            probe.transform().SetPosition(centre);
            auto& sphere = probe.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.3f);
            sphere.SetTrigger(true);
            // Kinematic, so only Sweeper moves the probe: gravity and contacts do not push it off
            // its path.
            probe.AddComponent<Rigidbody>().SetKinematic(true);
            probe.AddComponent<Sweeper>(centre, static_cast<float>(i));
        }
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The clock has to move before the frame runs, or the frame would see no time passed
            // and have no step to make.
            clock.Advance(kStep);
            host.RunFrame();
        }
    }

    // The order of these three matters: the host is built from the clock and the world from the
    // host, and they are destroyed the other way round. All three exist before the constructor
    // body adds the first object.
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::PhysicsWorld world{host};

private:
    static engine::BoxCollider& Box(GameObject& object, const Vector3& position,
                                    const Vector3& size) {
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // The limb's origin is its upper end, where it meets its parent, and the capsule hangs below
    // it. With length 0.3 the capsule's centre is at -0.15, and the next limb is attached at -0.3.
    static GameObject& Limb(GameObject& parent, const Vector3& offset, float length) {
        GameObject& limb = parent.CreateChild("limb");
        limb.transform().SetLocalPosition(offset);
        auto& capsule = limb.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.08f);
        capsule.SetHeight(length);
        capsule.SetCenter({0.0f, -0.5f * length, 0.0f});
        limb.AddComponent<Rigidbody>();
        return limb;
    }

    // Both objects must already have their Rigidbody, since the parent's is looked up here. The
    // joint sits on the child, with its axis pointing down the limb.
    static void Join(GameObject& child, GameObject& parent) {
        auto& joint = child.AddComponent<engine::ConeTwistJoint>();
        joint.SetAxis({0.0f, -1.0f, 0.0f});
        joint.SetLimits(50.0f, 30.0f, 20.0f);
        joint.SetConnectedBody(parent.GetComponent<Rigidbody>());
    }

    // Pelvis, chest, head, two arms and two legs of two parts each: 11 bodies, 10 joints.
    void Ragdoll(const Vector3& at) {
        GameObject& pelvis = host.CreateObject("pelvis");
        Box(pelvis, at, {0.35f, 0.2f, 0.2f});
        pelvis.AddComponent<Rigidbody>().SetMass(3.0f);
        GameObject& chest = pelvis.CreateChild("chest");
        chest.transform().SetLocalPosition({0.0f, 0.35f, 0.0f});
        chest.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.45f, 0.22f});
        chest.AddComponent<Rigidbody>().SetMass(3.0f);
        Join(chest, pelvis);
        GameObject& head = chest.CreateChild("head");
        head.transform().SetLocalPosition({0.0f, 0.38f, 0.0f});
        head.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.22f));
        head.AddComponent<Rigidbody>();
        Join(head, chest);
        // Each side adds four bodies and four joints. With pelvis, chest and head and their two
        // joints, that makes 3 + 8 = 11 bodies and 2 + 8 = 10 joints.
        for (float side : {-1.0f, 1.0f}) {
            GameObject& upperArm = Limb(chest, {0.26f * side, 0.18f, 0.0f}, 0.3f);
            Join(upperArm, chest);
            GameObject& lowerArm = Limb(upperArm, {0.0f, -0.3f, 0.0f}, 0.28f);
            Join(lowerArm, upperArm);
            GameObject& upperLeg = Limb(pelvis, {0.1f * side, -0.12f, 0.0f}, 0.42f);
            Join(upperLeg, pelvis);
            GameObject& lowerLeg = Limb(upperLeg, {0.0f, -0.42f, 0.0f}, 0.4f);
            Join(lowerLeg, upperLeg);
        }
    }

    // Places bodies by index alone, so every run starts from the same scene. Index 7 gives x =
    // -128.4 and y = 4 and, being odd, a ball. Heights repeat every five bodies.
    void Loose(int index) {
        GameObject& body = host.CreateObject("loose");
        const float x = -155.0f + 3.8f * static_cast<float>(index);
        const float y = 2.0f + static_cast<float>(index % 5);
        if (index % 2 == 0) {
            Box(body, {x, y, 0.0f}, Vector3(0.4f));
        } else {
            body.transform().SetPosition({x, y, 0.0f});
            body.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        }
        body.AddComponent<Rigidbody>();
    }
};

using Counts = bench::AllocationCounts;

Counts Now() {
    return bench::AllocationCountsNow();
}

// A fresh scene per iteration, stepped for 10 s; allocations counted after the first 2 s.
void BM_PhysicsStep10Seconds(benchmark::State& state) {
    double warmHeap = 0;
    double warmBullet = 0;
    double allHeap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        // The counts are running totals, so only differences between two snapshots mean anything.
        // This one is taken after the scene is built, which keeps the building out of the sums.
        const Counts start = Now();
        scene->Run(kWarmSteps);
        const Counts warm = Now();
        scene->Run(kSteps - kWarmSteps);
        const Counts end = Now();
        allHeap += static_cast<double>(end.heap - start.heap);
        warmHeap += static_cast<double>(end.heap - warm.heap);
        warmBullet += static_cast<double>(end.bullet - warm.bullet);
        state.PauseTiming();
        // Destroyed by hand while the timer is paused. Left to the end of the loop body, the
        // teardown would run after ResumeTiming and be timed.
        scene.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    // Three iterations give 3 * 400 = 1200 warm steps to divide by.
    const double steadySteps = iterations * (kSteps - kWarmSteps);
    state.counters["bodies"] = 20 * 11 + kLooseBodies;
    state.counters["steps"] = kSteps;
    // kIsRate divides the steps by the measured time and kInvert turns that over, giving time per
    // step.
    state.counters["ns_per_step"] = benchmark::Counter(
        iterations * kSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["news_per_step_all"] = allHeap / (iterations * kSteps);
    state.counters["news_per_step_warm"] = warmHeap / steadySteps;
    state.counters["bullet_allocs_per_step_warm"] = warmBullet / steadySteps;
}
BENCHMARK(BM_PhysicsStep10Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

// One scene, warmed by 20 s (the rag dolls have settled); then one step per iteration.
void BM_PhysicsStepWarm(benchmark::State& state) {
    Scene scene;
    scene.Run(2 * kSteps);
    const Counts start = Now();
    // The same scene carries on from one iteration to the next, so each one times a further step,
    // not a repeat of the same one.
    for (auto _ : state) {
        scene.Run(1);
    }
    const Counts end = Now();
    const double steps = static_cast<double>(state.iterations());
    state.counters["news_per_step"] = static_cast<double>(end.heap - start.heap) / steps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(end.bullet - start.bullet) / steps;
}
BENCHMARK(BM_PhysicsStepWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Queries against the settled scene: a sphere over a rag doll, a ray along the ground through
// a row of bodies, and a sphere in empty air; second argument 1: each query first catches up
// with moved transforms (the default), 0: it sees the last step.
enum class Query { SphereOverBody, RayAlongGround, SphereInAir };

void BM_PhysicsQueryWarm(benchmark::State& state) {
    // The benchmark's first argument is cast straight to Query, so the enumerators' order must
    // match the 0, 1, 2 registered below.
    const auto query = static_cast<Query>(state.range(0));
    Scene scene;
    scene.Run(kSteps);
    scene.world.SetAutoSyncTransforms(state.range(1) != 0);
    std::vector<engine::Collider*> found;
    // Room for 64 results up front, so the list itself need not grow while allocations are
    // counted.
    found.reserve(64);
    engine::RaycastHit hit;
    std::uint64_t hits = 0;
    const Counts start = Now();
    // Nothing steps the scene in this loop, so each iteration asks about the same poses.
    for (auto _ : state) {
        switch (query) {
            case Query::SphereOverBody:
                hits += static_cast<std::uint64_t>(
                    scene.world.OverlapSphere({-150.0f, 0.5f, 0.0f}, 1.5f, found));
                break;
            case Query::RayAlongGround:
                hits += scene.world.Raycast({-160.0f, 0.3f, 0.0f}, {1.0f, 0.0f, 0.0f}, 50.0f, hit);
                break;
            case Query::SphereInAir:
                // At y = 50, far above where any body starts, this shows what a query costs when
                // it finds nothing.
                hits += static_cast<std::uint64_t>(
                    scene.world.OverlapSphere({0.0f, 50.0f, 0.0f}, 1.0f, found));
                break;
        }
    }
    const Counts end = Now();
    const double queries = static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(hits) / queries;
    state.counters["news_per_query"] = static_cast<double>(end.heap - start.heap) / queries;
    state.counters["bullet_allocs_per_query"] =
        static_cast<double>(end.bullet - start.bullet) / queries;
}
// Three queries times two sync settings make six runs.
BENCHMARK(BM_PhysicsQueryWarm)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
