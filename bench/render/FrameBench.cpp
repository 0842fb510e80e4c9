// Frame time at 1280 x 720 offscreen (SDL's offscreen driver, Mesa's software renderer): the
// full game scene (one frame of the game plus drawing) against a bare frame (a clear and one
// ImGui text). Each frame waits for the GPU to finish, so the time is the GPU's too. Reports the
// median and the 99th percentile in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/DrawHook.h"
#include "app/GameSession.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "render/FrameRenderer.h"
#include "render/GlWindow.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Offscreen {
    std::unique_ptr<render::GlWindow> window;
    std::unique_ptr<render::FrameRenderer> renderer;
};

Offscreen& Context() {
    static Offscreen context = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const render::WindowOptions options = render::WindowOptions::Hidden(kWidth, kHeight);
        std::string error;
        Offscreen made;
        made.window = render::GlWindow::Open(options, &error);
        if (made.window) {
            made.renderer = std::make_unique<render::FrameRenderer>();
        }
        return made;
    }();
    return context;
}

void Report(benchmark::State& state, std::vector<double>& milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    if (milliseconds.empty()) {
        return;
    }
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[(milliseconds.size() * 99) / 100];
}

template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> milliseconds;
    milliseconds.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        render::FrameRenderer::Finish();
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Report(state, milliseconds);
}

void BareFrame(benchmark::State& state) {
    Offscreen& context = Context();
    if (!context.window) {
        state.SkipWithError("no GL context");
        return;
    }
    TimeFrames(state, [&] { context.renderer->DrawBare("Quellmoor", kWidth, kHeight, 1 / 60.f); });
}

// Runs the game scene's frames, drawn or not; the undrawn run shows what drawing adds.
void SceneFrames(benchmark::State& state, bool drawn) {
    Offscreen& context = Context();
    if (!context.window) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Screen::SetSize(kWidth, kHeight);
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "quellmoor-render-bench.sqlite3";
    engine::PreferenceStore store(prefs);
    engine::Prefs::Install(&store);
    std::vector<std::string> problems;
    std::unique_ptr<game::GameAssets> assets =
        game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
    {
        app::SteppedSession stepped(*assets);
        app::GameSession& session = stepped.session();
        app::DrawHook draw(session.host(), [&] {
            context.renderer->Draw(session.host(), kWidth, kHeight, 1 / 60.f);
        });
        draw.enabled = drawn;
        stepped.Step(60);  // past the first frames' set-up
        TimeFrames(state, [&] { stepped.Step(); });
    }
    engine::Prefs::Install(nullptr);
}

void FullSceneFrame(benchmark::State& state) {
    SceneFrames(state, true);
}

void GameFrameWithoutDrawing(benchmark::State& state) {
    SceneFrames(state, false);
}

BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FullSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(GameFrameWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
