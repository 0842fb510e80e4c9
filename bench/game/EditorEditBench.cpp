// One edit in the level editor, as a drag makes one each frame it moves: the layout written as
// JSON, read back and checked as `check` checks a file. On the largest shipped layout, and the
// writing alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/GameAssets.h"
#include "game/editor/EditorDocument.h"
#include "game/editor/LevelLayoutWriter.h"

namespace {

std::unique_ptr<game::GameAssets> LoadAssets() {
    std::vector<std::string> problems;
    return game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
}

// The shipped layout with the most archers.
const game::LevelLayout& Largest(const game::GameAssets& assets) {
    return *std::max_element(assets.layouts.begin(), assets.layouts.end(),
                             [](const game::LevelLayout& a, const game::LevelLayout& b) {
                                 return a.ArcherCount() < b.ArcherCount();
                             });
}

void BM_EditorMoveCheckedAsCheckDoes(benchmark::State& state) {
    const auto assets = LoadAssets();
    const game::GameAssets* shared = assets.get();
    game::EditorDocument document(
        Largest(*assets),
        [shared](const std::string& json, std::vector<std::string>& problems) {
            return shared->ReadLayoutText(json, "bench.json", problems);
        },
        static_cast<int>(assets->archerModels.size()));
    const game::EditorElement part = game::EditorElement::Part(0);
    const engine::Vector3 at =
        document.layout().enemyCastle.position + document.layout().enemyCastle.parts[0].position;
    float step = 0.25f;
    for (auto _ : state) {
        document.MoveTo(part, {at.x + step, at.y});
        step = -step;
    }
    state.counters["problems"] = static_cast<double>(document.problems().size());
    state.SetLabel(document.layout().name);
}
BENCHMARK(BM_EditorMoveCheckedAsCheckDoes)->Unit(benchmark::kMicrosecond);

void BM_LayoutWritten(benchmark::State& state) {
    const auto assets = LoadAssets();
    const game::LevelLayout& layout = Largest(*assets);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game::LevelLayoutWriter::Write(layout);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LayoutWritten)->Unit(benchmark::kMicrosecond);

}  // namespace
