// Frame time at 1280 x 720 offscreen (SDL's offscreen driver, Mesa's software renderer): the
// full game scene (one frame of the game plus drawing) against a bare frame (a clear and one
// ImGui text). Both are drawn into the same window surface with the same sample count, and
// they take turns within one run, a bare frame then a full one, so a busy machine slows both
// alike. Each frame waits for the GPU to finish, so the time is the GPU's too.
//
// FullSceneAgainstBareFrame's frame is a first run's opening one: the title, nearly opaque,
// over the upgrade panel, the HUD and the castles, which are drawn once under it and kept.
// UpgradePanelAgainstBareFrame taps Continue first and times the panel itself.
//
// Reports the median and the 99th percentile of each in milliseconds, the ratio of the
// medians, the full scene's frames per second at its median, and the surface's samples per
// pixel.
//
// VolleyLandingWithEffects times the busiest moment instead: the bot's first volley (seed 1)
// from just before it lands until its effects have died away, arrows, trails, hits, the
// shake, the floating coin labels and the particles, against the bare frame in the same run.
// It also reports the most particles alive in one frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/DrawHook.h"
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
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

// Frame times of one kind, in milliseconds.
class FrameTimes {
public:
    FrameTimes() { milliseconds_.reserve(4096); }

    template <class Frame>
    void Time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        render::FrameRenderer::Finish();
        const auto end = std::chrono::steady_clock::now();
        milliseconds_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        sorted_ = false;
    }

    bool empty() const { return milliseconds_.empty(); }
    double Median() { return At(milliseconds_.size() / 2); }
    double P99() { return At((milliseconds_.size() * 99) / 100); }

private:
    double At(std::size_t rank) {
        if (!sorted_) {
            std::sort(milliseconds_.begin(), milliseconds_.end());
            sorted_ = true;
        }
        return milliseconds_[rank];
    }

    std::vector<double> milliseconds_;
    bool sorted_ = true;
};

void Report(benchmark::State& state, FrameTimes& bare, FrameTimes& full, int samples) {
    if (bare.empty() || full.empty()) {
        return;
    }
    state.counters["bare_median_ms"] = bare.Median();
    state.counters["bare_p99_ms"] = bare.P99();
    state.counters["full_median_ms"] = full.Median();
    state.counters["full_p99_ms"] = full.P99();
    state.counters["ratio"] = full.Median() / bare.Median();
    state.counters["full_fps"] = 1000.0 / full.Median();
    state.counters["samples"] = samples;
}

// A game session on the bench's screen, its preference store in the temp folder.
class BenchSession {
public:
    explicit BenchSession(const char* storeName = "quellmoor-render-bench.sqlite3")
        : store_(std::filesystem::temp_directory_path() / storeName) {
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Prefs::Install(&store_);
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        stepped_ = std::make_unique<app::SteppedSession>(*assets_);
    }
    ~BenchSession() {
        stepped_.reset();
        engine::Prefs::Install(nullptr);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    app::SteppedSession& stepped() { return *stepped_; }

private:
    engine::PreferenceStore store_;
    std::unique_ptr<game::GameAssets> assets_;
    std::unique_ptr<app::SteppedSession> stepped_;
};

void FullSceneAgainstBareFrame(benchmark::State& state) {
    Offscreen& context = Context();
    if (!context.window) {
        state.SkipWithError("no GL context");
        return;
    }
    // A store of its own, new each run, so that this is a first run's title whatever ran before.
    constexpr const char* kStoreName = "quellmoor-render-bench-title.sqlite3";
    std::filesystem::remove(std::filesystem::temp_directory_path() / kStoreName);
    BenchSession bench(kStoreName);
    app::SteppedSession& stepped = bench.stepped();
    app::GameSession& session = stepped.session();
    app::DrawHook draw(session.host(),
                       [&] { context.renderer->Draw(session.host(), kWidth, kHeight, 1 / 60.f); });
    stepped.Step(60);  // past the first frames' set-up
    FrameTimes bare;
    FrameTimes full;
    for (auto _ : state) {
        bare.Time([&] { context.renderer->DrawBare("Quellmoor", kWidth, kHeight, 1 / 60.f); });
        full.Time([&] { stepped.Step(); });
    }
    Report(state, bare, full, context.window->samplesPerPixel());
}

std::size_t ParticlesAlive(const engine::SceneHost& host) {
    std::size_t alive = 0;
    for (const engine::Renderer* renderer : engine::RenderScene::RenderersOf(host)) {
        if (renderer->kind() == engine::RendererKind::Particles) {
            alive += static_cast<const engine::ParticleSystem*>(renderer)->particles().size();
        }
    }
    return alive;
}

void VolleyLandingWithEffects(benchmark::State& state) {
    constexpr int kBeforeLanding = 380;  // frames: the first volley is about to land
    constexpr int kLanding = 120;        // frames timed: the landing and its effects
    Offscreen& context = Context();
    if (!context.window) {
        state.SkipWithError("no GL context");
        return;
    }
    FrameTimes bare;
    FrameTimes full;
    std::size_t mostParticles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchSession bench;
        app::SteppedSession& stepped = bench.stepped();
        app::GameSession& session = stepped.session();
        app::AutoplayBot bot(session, 1.0f, 1);
        for (int frame = 0; frame < kBeforeLanding; ++frame) {
            bot.BeforeFrame();
            stepped.Step();
        }
        state.ResumeTiming();
        app::DrawHook draw(session.host(), [&] {
            context.renderer->Draw(session.host(), kWidth, kHeight, 1 / 60.f);
        });
        for (int frame = 0; frame < kLanding; ++frame) {
            bare.Time([&] { context.renderer->DrawBare("Quellmoor", kWidth, kHeight, 1 / 60.f); });
            full.Time([&] {
                bot.BeforeFrame();
                stepped.Step();
            });
            mostParticles = std::max(mostParticles, ParticlesAlive(session.host()));
        }
    }
    Report(state, bare, full, context.window->samplesPerPixel());
    state.counters["most_particles"] = static_cast<double>(mostParticles);
}

// A first run (so the help page shows once) stepped to a held aim: Continue, Play, Esc on the
// help, then a press and a pull back that it never lets go of.
void StepToAHeldAim(app::SteppedSession& stepped) {
    using Kind = app::ScriptedInput::Kind;
    const engine::Key none = engine::Key::Space;
    app::InputScriptPlayer player({{0.5, Kind::Press, none, 640, 270},
                                   {0.5, Kind::Release, none, 640, 270},
                                   {0.5, Kind::Press, none, 640, 652},
                                   {0.5, Kind::Release, none, 640, 652},
                                   {6.5, Kind::KeyTap, engine::Key::Escape, 0, 0},
                                   {6.7, Kind::Press, none, 900, 300},
                                   {6.9, Kind::Move, none, 760, 380}});
    constexpr int kFramesToTheAim = 7 * 60;
    for (int frame = 0; frame < kFramesToTheAim; ++frame) {
        player.BeforeFrame(frame * app::SteppedSession::kFrameSeconds, stepped.session().input(),
                           kHeight);
        stepped.Step();
    }
}

// A fresh game on its own store, stepped by `stepTo` to the moment to time, then its drawn
// frames timed against the bare frame in the same run.
void TimeAgainstBareFrame(benchmark::State& state, const char* storeName,
                          void (*stepTo)(app::SteppedSession&)) {
    Offscreen& context = Context();
    if (!context.window) {
        state.SkipWithError("no GL context");
        return;
    }
    std::filesystem::remove(std::filesystem::temp_directory_path() / storeName);
    BenchSession bench(storeName);
    app::SteppedSession& stepped = bench.stepped();
    app::GameSession& session = stepped.session();
    stepTo(stepped);
    app::DrawHook draw(session.host(),
                       [&] { context.renderer->Draw(session.host(), kWidth, kHeight, 1 / 60.f); });
    FrameTimes bare;
    FrameTimes full;
    for (auto _ : state) {
        bare.Time([&] { context.renderer->DrawBare("Quellmoor", kWidth, kHeight, 1 / 60.f); });
        full.Time([&] { stepped.Step(); });
    }
    Report(state, bare, full, context.window->samplesPerPixel());
}

void AimingSceneAgainstBareFrame(benchmark::State& state) {
    TimeAgainstBareFrame(state, "quellmoor-render-bench-aim.sqlite3", StepToAHeldAim);
}

// A first run stepped past the title to the upgrade panel (Continue, then the panel's own
// fade-in), the frame FullSceneAgainstBareFrame draws under the title.
void StepToTheUpgradePanel(app::SteppedSession& stepped) {
    using Kind = app::ScriptedInput::Kind;
    const engine::Key none = engine::Key::Space;
    app::InputScriptPlayer player(
        {{0.5, Kind::Press, none, 640, 270}, {0.5, Kind::Release, none, 640, 270}});
    constexpr int kFramesToThePanel = 2 * 60;
    for (int frame = 0; frame < kFramesToThePanel; ++frame) {
        player.BeforeFrame(frame * app::SteppedSession::kFrameSeconds, stepped.session().input(),
                           kHeight);
        stepped.Step();
    }
}

void UpgradePanelAgainstBareFrame(benchmark::State& state) {
    TimeAgainstBareFrame(state, "quellmoor-render-bench-panel.sqlite3", StepToTheUpgradePanel);
}

// The game's frames without drawing: what the full frame spends outside the renderer.
void GameFrameWithoutDrawing(benchmark::State& state) {
    BenchSession bench;
    app::SteppedSession& stepped = bench.stepped();
    stepped.Step(60);
    for (auto _ : state) {
        stepped.Step();
    }
}

BENCHMARK(FullSceneAgainstBareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(VolleyLandingWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(AimingSceneAgainstBareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(UpgradePanelAgainstBareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(GameFrameWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
