// The game's fixed step in a level mid-match against a bare Bullet world of the same bodies,
// shapes and joints. A seeded match is played by the bot, as autoplay plays it, up to the first
// rag doll falling while projectiles fly; from there the game runs five seconds of game time in
// frames of autoplay's length, and a copy of what its Bullet world held at that moment steps as
// many times on its own. The counters give the microseconds per fixed step of each and their
// ratio, and what the level held. Each iteration plays the match afresh to the same moment.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/WorldState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/BareWorldCopy.h"
#include "game/GameAssets.h"
#include "game/GameBoot.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kMeasuredSteps =
    250;  // five seconds of game time: the fall, the landings, the next turn
constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of game time to reach the moment
constexpr int kArmyUpgrade = 6;            // player archers beside the enemy's: about 15
constexpr int kCastleUpgrade = 1;
constexpr std::size_t kMostProjectilesInFlight = 2;  // the rest of the volley has landed

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

btDiscreteDynamicsWorld& BulletOf(engine::PhysicsWorld& world) {
    return engine::physics_detail::ComponentLink::State(world).bullet;
}

// A rag doll falls: a joint holds a body that Bullet moves.
bool RagDollFalling(btDiscreteDynamicsWorld& bullet) {
    for (int i = 0; i < bullet.getNumConstraints(); ++i) {
        const btTypedConstraint& joint = *bullet.getConstraint(i);
        if (!joint.getRigidBodyA().isStaticOrKinematicObject() &&
            joint.getRigidBodyA().isActive()) {
            return true;
        }
    }
    return false;
}

int AwakeBodies(btDiscreteDynamicsWorld& bullet) {
    int awake = 0;
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        awake += !objects[i]->isStaticOrKinematicObject() && objects[i]->isActive() ? 1 : 0;
    }
    return awake;
}

long FixedSteps(engine::SceneHost& host) {
    return std::lround(host.time().fixedTime / host.time().fixedDeltaTime);
}

// One seeded match of its own: a fresh store and assets, the session and the bot.
class SeededMatch {
public:
    explicit SeededMatch(const std::filesystem::path& prefsPath) : store_(prefsPath) {
        engine::Prefs::Install(&store_);
        std::vector<std::string> problems;
        assets_ = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        if (assets_ == nullptr) {
            return;
        }
        assets_->physicsSettings->Apply();
        engine::Prefs::SetInt(assets_->upgradeSo.castleUpgrade, kCastleUpgrade);
        engine::Prefs::SetInt(assets_->upgradeSo.armyUpgrade, kArmyUpgrade);
        engine::Random::InitState(kSeed);
        stepped_.emplace(*assets_);
        bot_.emplace(stepped_->session(), 1.0f, kSeed);
    }
    ~SeededMatch() {
        bot_.reset();
        stepped_.reset();
        engine::Prefs::Install(nullptr);
    }
    SeededMatch(const SeededMatch&) = delete;
    SeededMatch& operator=(const SeededMatch&) = delete;

    bool loaded() { return stepped_.has_value() && stepped_->session().loaded(); }
    engine::SceneHost& host() { return stepped_->session().host(); }
    engine::PhysicsWorld& physics() { return *engine::PhysicsWorld::ForHost(&host()); }

    void Frame() {
        bot_->BeforeFrame();
        stepped_->Step();
    }
    // Plays on to the first rag doll falling while the last projectiles of a volley fly.
    bool ReachMidMatch() {
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            Frame();
            const auto& registry = game::GameReferenceManager::Instance;
            const std::size_t flying = registry ? registry->levelManager->thrownArrows.size() : 0;
            if (flying > 0 && flying <= kMostProjectilesInFlight &&
                RagDollFalling(BulletOf(physics()))) {
                return true;
            }
        }
        return false;
    }
    int archers() const {
        const auto& registry = *game::GameReferenceManager::Instance;
        return static_cast<int>(registry.playerCastleManager->characterBehaviors.size() +
                                registry.enemyCastleManager->characterBehaviors.size());
    }
    int projectiles() const {
        return static_cast<int>(
            game::GameReferenceManager::Instance->levelManager->thrownArrows.size());
    }

private:
    engine::PreferenceStore store_;
    std::unique_ptr<game::GameAssets> assets_;
    std::optional<app::SteppedSession> stepped_;
    std::optional<app::AutoplayBot> bot_;
};

// What start-up does before the first scene: resources and their load hooks (the debug log's
// settings among them).
void BootOnce() {
    static const bool booted = [] {
        engine::Resources::SetRoot(std::string(QUELLMOOR_SOURCE_ASSETS) + "/Resources");
        game::RegisterLoadHooks();
        engine::LoadHooks::RunAll();
        return true;
    }();
    static_cast<void>(booted);
}

void GameFixedStepAgainstBareBullet(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    BootOnce();
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "quellmoor-fixed-step-bench.sqlite3";
    double gameSeconds = 0.0;
    double bareSeconds = 0.0;
    long gameSteps = 0;
    int archers = 0, projectiles = 0, bulletObjects = 0, bareObjects = 0, bareJoints = 0;
    int bareAwake = 0, gameAwake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(prefs);
        std::optional<SeededMatch> match(std::in_place, prefs);
        if (!match->loaded() || !match->ReachMidMatch()) {
            state.SkipWithError("the seeded match never reached a falling rag doll");
            break;
        }
        btDiscreteDynamicsWorld& bullet = BulletOf(match->physics());
        bench::BareWorldCopy bare(bullet);
        archers = match->archers();
        projectiles = match->projectiles();
        bulletObjects = bullet.getNumCollisionObjects();
        bareObjects = bare.objectCount();
        bareJoints = bare.jointCount();
        state.ResumeTiming();

        const long firstStep = FixedSteps(match->host());
        const Clock::time_point gameStart = Clock::now();
        while (FixedSteps(match->host()) - firstStep < kMeasuredSteps) {
            match->Frame();
        }
        gameSeconds += Seconds(Clock::now() - gameStart);
        const long steps = FixedSteps(match->host()) - firstStep;
        gameSteps += steps;

        const Clock::time_point bareStart = Clock::now();
        for (long step = 0; step < steps; ++step) {
            bare.Step(match->host().time().fixedDeltaTime);
        }
        bareSeconds += Seconds(Clock::now() - bareStart);
        bareAwake = bare.awakeBodyCount();
        gameAwake = AwakeBodies(BulletOf(match->physics()));

        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(prefs);
    if (gameSteps == 0) {
        return;
    }
    const double perStep = 1e6 / static_cast<double>(gameSteps);
    state.counters["game_us_per_step"] = gameSeconds * perStep;
    state.counters["bullet_us_per_step"] = bareSeconds * perStep;
    state.counters["ratio"] = bareSeconds > 0.0 ? gameSeconds / bareSeconds : 0.0;
    state.counters["archers"] = archers;
    state.counters["projectiles"] = projectiles;
    state.counters["game_bullet_objects"] = bulletObjects;
    state.counters["bare_objects"] = bareObjects;
    state.counters["bare_joints"] = bareJoints;
    state.counters["game_awake_at_end"] = gameAwake;
    state.counters["bare_awake_at_end"] = bareAwake;
}

BENCHMARK(GameFixedStepAgainstBareBullet)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
