// One audio device callback of 512 frames (about 11 ms of sound) while many sounds play,
// with commands arriving through the queue between callbacks as the game sends them.
// Reports the heap allocations per callback, which must stay at 0.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kCallbackFrames = 512;

engine::AudioClip NoiseBurst() {
    engine::AudioClip clip;
    clip.samples.resize(engine::kAudioSampleRate / 2);
    std::uint32_t state = 12345;
    for (float& sample : clip.samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    return clip;
}

engine::AudioCommand PlayCommand(const engine::AudioClip& clip, std::uint32_t voice, bool loop) {
    engine::AudioCommand play;
    play.voice = voice;
    play.play = {.clip = &clip,
                 .gain = 0.8f,
                 .pan = std::sin(static_cast<float>(voice)),
                 .pitch = 0.9f + 0.02f * static_cast<float>(voice % 10),
                 .loop = loop};
    return play;
}

// `voices` sounds at once (looping, so the count holds), a slider move every callback.
void BM_MixCallback(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const engine::AudioClip clip = NoiseBurst();
    engine::Mixer mixer;
    for (int i = 0; i < voices; ++i) {
        mixer.Send(PlayCommand(clip, static_cast<std::uint32_t>(i + 1), true));
    }
    std::vector<float> out(kCallbackFrames * engine::kAudioChannels);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        engine::AudioCommand gain;
        gain.kind = engine::AudioCommand::Kind::BusGain;
        gain.value = 0.9f;
        mixer.Send(gain);
        const std::uint64_t before = bench::AllocationCount();
        mixer.Mix(out.data(), kCallbackFrames);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_callback"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["voices"] = static_cast<double>(mixer.activeVoices());
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(12)->Arg(40)->Arg(64);

// A volley landing every callback: new one-shots taking voices from the oldest ones.
void BM_MixCallbackWithNewSounds(benchmark::State& state) {
    const engine::AudioClip clip = NoiseBurst();
    engine::Mixer mixer;
    std::vector<float> out(kCallbackFrames * engine::kAudioChannels);
    std::uint64_t allocations = 0;
    std::uint32_t next = 1;
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            mixer.Send(PlayCommand(clip, next++, false));
        }
        const std::uint64_t before = bench::AllocationCount();
        mixer.Mix(out.data(), kCallbackFrames);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_callback"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixCallbackWithNewSounds);

}  // namespace
