/*
 * Loads a scene through the engine's scene host, with the real match components wired to the
 * doubles, and runs its first frame. BuildScene is registered as the builder of the game scene, so
 * the first load and each reload go through it and create the components anew. The settings, the
 * store and the call list belong to the fixture instead and keep their values across reloads.
 * Tests reach the components through accessors that go by way of the current registry.
 */
#pragma once
// The smallest scene the match flow runs in: the registry, the level driver and its clock,
// the turn sequencer on the input object, the trajectory's force conversion, the surviving
// game manager, and stand-ins for the castles, cameras, HUD, coins and sky.

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CharacterSo.h"
#include "game/castle/EnemyPowerSo.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/match/MatchDoubles.h"
#include "game/presentation/EnvironmentManager.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace match_doubles {

class MatchFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // The store and the level settings come before the load, since the components built there
        // are handed pointers to them and may read them from the first frame on.
        engine::Prefs::Install(&store);
        levels.quellmoor_level = "quellmoor_level";
        levels.quellmoor_randomLevel = "quellmoor_randomLevel";
        levels.quellmoor_levelCount = "quellmoor_levelCount";
        // Three entries share one empty prefab, so the level index can move on without any real
        // layout being built.
        levels.levelReferences = {{1, &layout}, {2, &layout}, {3, &layout}};
        host.RegisterScene("game", [this](engine::SceneHost& scene) { BuildScene(scene); });
        host.LoadSceneImmediately("game");
        Step();  // first frame: Start everywhere
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    void BuildScene(engine::SceneHost& scene) {
        ++loads;
        // Each load creates a GameManager; after a reload the earlier one survives and the new
        // copy goes away.
        game::GameManager& gameManager =
            scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        gameManager.levelInformationSo = &levels;

        engine::GameObject& input = scene.CreateObject("Input");
        game::InputSystemManager& inputSystem = input.AddComponent<game::InputSystemManager>();
        game::InputTurnManager& turns = input.AddComponent<game::InputTurnManager>();
        turns.resetBowValue = 0.5f;
        // Tests time their steps around this one second: nothing has happened at 0.98 and the turn
        // has started by 1.02.
        turns.bowTurnWait = 1.0f;
        turns.minAngle = 20.0f;
        turns.maxAngle = 40.0f;
        // Percentages of the trajectory's maxForce: with 40 below, 50 to 70 gives forces from 20
        // to 28.
        turns.minThrowForce = 50.0f;
        turns.maxThrowForce = 70.0f;

        engine::GameObject& level = scene.CreateObject("Level");
        game::LevelTimeCalculator& clock = level.AddComponent<game::LevelTimeCalculator>();
        game::LevelManager& driver = level.AddComponent<game::LevelManager>();
        driver.levelTimeCalculator = clock;
        driver.levelInformationSo = &levels;

        game::TrajectoryManager& trajectory =
            scene.CreateObject("Trajectory").AddComponent<game::TrajectoryManager>();
        trajectory.maxForce = 40.0f;

        engine::GameObject& castles = scene.CreateObject("Castles");
        PlayerCastle& player = castles.AddComponent<PlayerCastle>(calls);
        player.characterInfo = &characterSo;
        player.upgradeSo = &upgradeSo;
        EnemyCastle& enemy = castles.AddComponent<EnemyCastle>(calls);
        enemyPower.levelInformationSo = &levels;
        enemy.enemyPowerSo = &enemyPower;
        Cameras& cameras = castles.AddComponent<Cameras>(calls);
        Hud& hud = castles.AddComponent<Hud>(calls);
        Coins& coins = castles.AddComponent<Coins>(calls);
        game::EnvironmentManager& environment = castles.AddComponent<game::EnvironmentManager>();
        environment.backgroundColorSo = &sky;

        // Made last, when the objects it refers to exist, including the player's castle, which is
        // not assigned here.
        game::GameReferenceManager& registry =
            scene.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        registry.inputSystemManager = inputSystem;
        registry.inputTurnManager = turns;
        registry.levelManager = driver;
        registry.trajectoryManager = trajectory;
        registry.enemyCastleManager = enemy;
        registry.cameraManager = cameras;
        registry.uiManager = hud;
        registry.coinManager = coins;
        registry.environmentManager = environment;
        (void)player;  // the registry finds the castle by type
    }

    // Looked up on each call, because a reload replaces the registry; references taken before one
    // must not be used after it.
    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    game::LevelManager& driver() { return *registry().levelManager; }
    game::InputTurnManager& turns() { return *registry().inputTurnManager; }
    // The cast is unchecked and holds because BuildScene puts this double in the scene as the
    // player's castle.
    PlayerCastle& player() { return static_cast<PlayerCastle&>(*registry().playerCastleManager); }
    EnemyCastle& enemy() { return static_cast<EnemyCastle&>(*registry().enemyCastleManager); }
    void SetArmies(int players, int enemies) {
        SetArmy(player().characterBehaviors, player().gameObject(), players);
        SetArmy(enemy().characterBehaviors, enemy().gameObject(), enemies);
    }
    // Rounds to the nearest whole frame. With a frame of 1/60 s, for example, 0.98 s is 58.8
    // frames and runs 59.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    Calls calls;
    int loads = 0;
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    engine::Prefab layout{"layout", [](engine::GameObject&) {}};
    game::LevelInformationSo levels;
    game::CharacterSo characterSo;  // nothing stored: the castle rebuilds nothing
    game::UpgradeSo upgradeSo;
    game::EnemyPowerSo enemyPower;
    // Keeps the address of calls, so it is declared after it.
    Sky sky{calls};
};

}  // namespace match_doubles
