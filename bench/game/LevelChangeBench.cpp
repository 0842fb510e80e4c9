// Moving to the next level in the game scene: the frame in which the player wins (the result,
// the coins and the analytics are stored), then Continue's frame, whose end unloads the level
// and builds the next one, and the next level's first frame, with the preference store on a
// file. Reports the wall time of those three frames for the slowest and the median of 50
// changes, and how many transactions the store committed per change.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiManager.h"

namespace {

constexpr int kChanges = 50;
constexpr int kFramesInALevel = 30;

// Calls made inside the next frame, as the game makes them: due at once.
void InTheNextFrame(void (game::GameManager::*call)()) {
    engine::Ref<game::GameManager> game = game::GameManager::Instance;
    game->Invoke("ForTheBench", 0.0f, [game, call] { ((*game).*call)(); });
}

void PressContinue() {
    engine::Ref<game::UiManager> ui = game::GameReferenceManager::Instance->uiManager;
    ui->Invoke("ForTheBench", 0.0f, [ui] { ui->OnContinueButtonClicked(); });
}

class StopWatch {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    double StopMilliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void NextLevel(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    // Beside the build, on the disk the data folder is on, so that commits wait for it.
    const std::filesystem::path prefs =
        std::filesystem::current_path() / "quellmoor-level-change-bench.sqlite3";
    std::filesystem::remove(prefs);
    engine::PreferenceStore store(prefs);
    engine::Prefs::Install(&store);
    std::vector<std::string> problems;
    std::unique_ptr<game::GameAssets> assets =
        game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
    if (!assets) {
        state.SkipWithError("the assets do not load");
        return;
    }
    std::vector<double> milliseconds;
    int commits = 0;
    {
        app::SteppedSession stepped(*assets);
        stepped.Step(kFramesInALevel);
        for (auto _ : state) {
            milliseconds.clear();
            commits = 0;
            for (int change = 0; change < kChanges; ++change) {
                InTheNextFrame(&game::GameManager::GameStart);
                stepped.Step(kFramesInALevel);
                StopWatch watch;
                const int before = store.commits();
                InTheNextFrame(&game::GameManager::PlayerWin);
                watch.Start();
                stepped.Step();
                double took = watch.StopMilliseconds();
                stepped.Step(kFramesInALevel);  // the result screen
                PressContinue();
                watch.Start();
                stepped.Step(2);
                took += watch.StopMilliseconds();
                milliseconds.push_back(took);
                commits += store.commits() - before;
                stepped.Step(kFramesInALevel);
            }
        }
    }
    engine::Prefs::Install(nullptr);
    std::filesystem::remove(prefs);
    if (store.writeFailed()) {
        state.SkipWithError(store.firstWriteFailure().c_str());
        return;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["max_ms"] = milliseconds.back();
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["commits_per_change"] = static_cast<double>(commits) / kChanges;
}

BENCHMARK(NextLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
