// Steps a scene of 1000 objects, each with an idle component, and counts heap allocations
// per frame once the scene is warm.

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "support/AllocationCounter.h"

namespace {

class Idle : public engine::Component {
public:
    // Does almost nothing, so the measured time is mainly what the host spends on reaching 1000
    // components.
    void Update() override { ++updates; }
    long updates = 0;
};

void BM_SceneFrame1000Objects(benchmark::State& state) {
    engine::ManualClock clock;
    engine::SceneHost host(clock);
    for (int i = 0; i < 1000; ++i) {
        host.CreateObject("idle").AddComponent<Idle>();
    }
    // Ten frames run before anything is counted, so that buffers filled on the first frames do not
    // show up as a cost of each frame.
    for (int warm = 0; warm < 10; ++warm) {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
    }
    constexpr int kFrames = 1000;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        for (int frame = 0; frame < kFrames; ++frame) {
            clock.Advance(1.0 / 60.0);
            host.RunFrame();
        }
        allocations += bench::AllocationCount() - before;
    }
    // One iteration is 1000 frames, so the totals are divided by iterations times 1000: 3
    // iterations give 3000 frames.
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneFrame1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
