// The shipped sound asset rendered into its bank: what start-up pays once per run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/presentation/SoundBank.h"
#include "game/presentation/SoundConfigReader.h"

namespace {

game::SoundSettings ShippedSounds() {
    std::vector<std::string> problems;
    const std::filesystem::path file =
        std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "audio" / "sounds.json";
    engine::JsonReader reader(file.string(), problems);
    reader.LoadFile(file);
    return game::SoundConfigReader(reader).ReadSoundSettings();
}

void BM_RenderShippedSounds(benchmark::State& state) {
    // Read once before the loop, so file access and parsing stay out of the timing. Each iteration
    // then builds a bank from the same settings and destroys it, and both are timed.
    const game::SoundSettings settings = ShippedSounds();
    double seconds = 0.0;
    for (auto _ : state) {
        const game::SoundBank bank(settings);
        // Back to zero for each bank, so the counter reports the length of one bank and not a sum
        // over iterations.
        seconds = 0.0;
        // Casting the index to SoundCue relies on the cues being numbered from 0 without gaps.
        for (int cue = 0; cue < game::kSoundCueCount; ++cue) {
            for (int take = 0; take < bank.variants(static_cast<game::SoundCue>(cue)); ++take) {
                seconds += bank.Clip(static_cast<game::SoundCue>(cue), take).seconds();
            }
        }
        benchmark::DoNotOptimize(seconds);
    }
    state.counters["seconds_of_sound"] = seconds;
}
BENCHMARK(BM_RenderShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
