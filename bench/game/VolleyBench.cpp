// A player volley of 12 archers in the game scene, pools warm: from the castle readying the
// volley to the last projectile back in its pool. Counts the scene objects created and the heap
// allocations per volley (game frames included), and the wall time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kArchers = 12;
constexpr float kAimDegrees = 30.0f;
constexpr float kForce = 17.0f;  // reaches the first level's enemy castle
constexpr int kFrameLimit = 60 * 20;

class Volley {
public:
    explicit Volley(app::SteppedSession& stepped) : stepped_(stepped) {}

    // One volley to the end; false when the projectiles never all came back.
    bool Fire() {
        game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
        game::PlayerCastleManager& castle = *registry.playerCastleManager;
        castle.SpawnArrows();
        castle.ChangeRotation(kAimDegrees);
        stepped_.Step(10);  // the archers turn to the aim
        castle.LaunchWeapons(kForce);
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            stepped_.Step();
            if (registry.levelManager->thrownArrows.empty()) {
                return true;
            }
        }
        return false;
    }

private:
    app::SteppedSession& stepped_;
};

void PlayerVolleyOfTwelve(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "quellmoor-volley-bench.sqlite3";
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
    // A castle of three parts, every slot filled.
    engine::Prefs::SetInt(assets->upgradeSo.castleUpgrade, 1);
    engine::Prefs::SetInt(assets->upgradeSo.armyUpgrade, kArchers - 4);
    {
        app::SteppedSession stepped(*assets);
        stepped.Step(60);
        auto& archers =
            game::GameReferenceManager::Instance->playerCastleManager->characterBehaviors;
        if (archers.size() != kArchers) {
            state.SkipWithError(
                ("the castle has " + std::to_string(archers.size()) + " archers").c_str());
            return;
        }
        Volley volley(stepped);
        volley.Fire();  // warms the pools
        volley.Fire();
        engine::SceneHost& host = stepped.session().host();
        std::uint64_t allocations = 0;
        std::uint64_t objectsCreated = 0;
        for (auto _ : state) {
            const std::uint64_t objectsBefore = host.objectsCreated();
            const std::uint64_t before = bench::AllocationCount();
            if (!volley.Fire()) {
                state.SkipWithError("a projectile never came back");
                break;
            }
            allocations += bench::AllocationCount() - before;
            objectsCreated += host.objectsCreated() - objectsBefore;
        }
        const double volleys = static_cast<double>(state.iterations());
        state.counters["allocs_per_volley"] = static_cast<double>(allocations) / volleys;
        state.counters["objects_per_volley"] = static_cast<double>(objectsCreated) / volleys;
    }
    engine::Prefs::Install(nullptr);
    std::filesystem::remove(prefs);
}

BENCHMARK(PlayerVolleyOfTwelve)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
