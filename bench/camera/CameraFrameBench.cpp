// Steps a scene with a camera brain blending between virtual cameras (one framing a target
// group of moving bodies), noise, trails, aim constraints, idle sway and a few hundred mesh
// renderers, and counts heap allocations per frame once the scene is warm.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/render/AimConstraint.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TrailRenderer.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vector3;

// Circles about its start so that trails, groups and aims have something to follow.
class Circler : public engine::Component {
public:
    // The phase only shifts the starting angle, which spreads the bodies around one shared circle.
    explicit Circler(float phase) : phase_(phase) {}
    void Update() override {
        // The angle grows per frame and not by elapsed time, so a full turn takes about 126 frames
        // whatever the clock does. The circle has radius 3 around the local origin, at height 1.
        angle_ += 0.05f;
        transform().SetLocalPosition(
            {std::cos(angle_ + phase_) * 3.0f, 1.0f, std::sin(angle_ + phase_) * 3.0f});
    }

private:
    float phase_;
    float angle_ = 0.0f;
};

struct BusyScene {
    explicit BusyScene(engine::SceneHost& host) {
        engine::GameObject& main = host.CreateObject("main");
        main.tag = "MainCamera";
        main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
        // Half a second is 30 frames at 60 a second, the same as the interval in SwitchCamera, so
        // one blend is due to end as the next begins. Change one and the other must follow.
        brain->blendTime = 0.5f;

        auto& group = host.CreateObject("group").AddComponent<engine::CameraTargetGroup>();
        std::vector<engine::CameraTarget> targets;
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& body = host.CreateObject("body");
            body.AddComponent<Circler>(static_cast<float>(i));
            body.AddComponent<engine::TrailRenderer>();
            targets.push_back({body.transform(), 1.0f, 0.5f});
        }
        group.SetTargets(targets);

        for (int i = 0; i < 4; ++i) {
            auto& camera = host.CreateObject("virtual").AddComponent<engine::VirtualCamera>();
            // Camera 0 follows the whole group, while camera 1 follows body 1 and looks at body 2,
            // and so on. The last camera looks at body 4, so the list needs at least five targets.
            camera.SetFollow(i == 0 ? &group.transform() : targets[i].target.Get());
            camera.SetLookAt(targets[i + 1].target);
            camera.noise().amplitudeGain = 1.0f;
            cameras.push_back(&camera);
        }

        for (int i = 0; i < 50; ++i) {
            engine::GameObject& rig = host.CreateObject("rig");
            // The 50 rigs share the 20 bodies in turn: rig 23 aims at body 3. The child's name
            // must match the one given to SetSwayBone below.
            rig.CreateChild("neck").AddComponent<engine::AimConstraint>().SetTarget(
                targets[static_cast<std::size_t>(i) % targets.size()].target);
            auto& animator = rig.AddComponent<engine::Animator>();
            animator.SetSwayBone("neck");
        }
        for (int i = 0; i < 300; ++i) {
            host.CreateObject("box").AddComponent<engine::MeshRenderer>();
        }
    }

    // Hands the view to the next camera every half second, so blends run all the time.
    void SwitchCamera(long frame) {
        // Does nothing except on every 30th frame. Frame 30 picks camera 1, frame 90 camera 3, and
        // frame 120 comes back to camera 0. The chosen camera gets 100 and the rest 10, so no two
        // tie for the highest priority.
        if (frame % 30 == 0) {
            const std::size_t next = static_cast<std::size_t>(frame / 30) % cameras.size();
            for (std::size_t i = 0; i < cameras.size(); ++i) {
                cameras[i]->priority = i == next ? 100 : 10;
            }
        }
    }

    engine::CameraBrain* brain = nullptr;
    // Plain pointers to components that live in the host's objects, so the host must outlive any
    // use of them.
    std::vector<engine::VirtualCamera*> cameras;
};

void BM_CameraAndRenderFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    BusyScene scene(host);
    long frame = 0;
    std::size_t drawn = 0;
    const auto stepFrame = [&] {
        // Priorities change before the frame runs, so the brain can react in that same frame. The
        // frame number carries on from warm-up into the measured frames.
        scene.SwitchCamera(frame++);
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        drawn += engine::RenderScene::Renderers().size();
    };
    // 120 frames are 4 cameras times 30 frames, so each camera has had its turn before counting
    // starts.
    for (int warm = 0; warm < 120; ++warm) {
        stepFrame();
    }
    // 600 frames are five full rounds of the cameras, so each iteration contains the same
    // switches.
    constexpr int kFrames = 600;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        for (int i = 0; i < kFrames; ++i) {
            stepFrame();
        }
        allocations += bench::AllocationCount() - before;
    }
    // Keeps the sum of renderer counts, and so the reading of the list in each frame, from being
    // optimised away.
    benchmark::DoNotOptimize(drawn);
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CameraAndRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
