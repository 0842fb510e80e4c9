#pragma once
// The smallest scene the cameras work in: the camera rig as the game scene builds it, the hit
// shake, the turn sequencer and level driver of the match flow, and stand-ins for the castles
// and the HUD. The player's castle stands at x = 0, the enemy's at x = 26, each with two parts.
// A projectile stand-in plays a volley: the follow view frames it, the level lists it.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/aiming/InputSystemManager.h"
#include "game/castle/CastlePart.h"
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
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraRigBuilder.h"
#include "game/presentation/CameraSettings.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/TutorialCameraManager.h"
#include "game/weapons/NormalArrow.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace camera_support {

using match_doubles::Calls;

class CameraFixture : public testing_support::SceneFixture {
protected:
    static constexpr double kFrame = 1.0 / 32.0;  // exact in binary: waits end on whole frames
    static constexpr float kPlayerCastleX = 0.0f;
    static constexpr float kEnemyCastleX = 26.0f;
    static constexpr float kDistanceOffset = 4.0f;
    static constexpr float kBowTurnWait = 1.0f;
    static constexpr float kTutorialTimeWait = 2.0f;
    static constexpr float kShakeTime = 0.5f;
    static constexpr float kShakeGain = 2.0f;

    void SetUp() override {
        engine::Prefs::Install(&store);
        levels.quellmoor_level = "quellmoor_level";
        levels.quellmoor_randomLevel = "quellmoor_randomLevel";
        levels.quellmoor_levelCount = "quellmoor_levelCount";
        levels.levelReferences = {{1, &layout}};
        settings.distanceOffset = kDistanceOffset;
        settings.tutorialTimeWait = kTutorialTimeWait;
        settings.blendTime = 0.0f;  // the main camera cuts, so it shows the live camera at once
        settings.startCamera = {{-4.0f, 3.5f, -17.0f}, {5.0f, 0.0f, 0.0f}, 40.0f};
        host.RegisterScene("game", [this](engine::SceneHost& scene) { BuildScene(scene); });
        host.LoadSceneImmediately("game");
        Step();  // first frame: Start everywhere
        match_doubles::SetArmy(player().characterBehaviors, player().gameObject(), 2);
        match_doubles::SetArmy(enemy().characterBehaviors, enemy().gameObject(), 2);
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    void Step(int frames = 1) { SceneFixture::Step(frames, kFrame); }
    void StepSeconds(double seconds) { Step(Frames(seconds)); }
    static int Frames(double seconds) { return static_cast<int>(seconds / kFrame + 0.5); }

    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    static game::CameraManager& cameras() { return *registry().cameraManager; }
    static game::TutorialCameraManager& pan() {
        return *cameras().GetComponent<game::TutorialCameraManager>();
    }
    static engine::CameraBrain& brain() {
        return *registry().mainCamera->GetComponent<engine::CameraBrain>();
    }
    static engine::VirtualCamera* Live() { return brain().ActiveVirtualCamera(); }
    static bool IsOn(const engine::Ref<engine::VirtualCamera>& camera) {
        return camera->gameObject().activeSelf();
    }
    static bool CastleViewOn() { return IsOn(registry().platformVirtualCameraPlatform); }
    static bool EnemyShotOn() { return IsOn(registry().tutorialEnemyCamera); }
    match_doubles::PlayerCastle& player() { return *playerCastle; }
    match_doubles::EnemyCastle& enemy() { return *enemyCastle; }
    int CallCount(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The transforms a group frames, in order.
    static std::vector<const engine::Transform*> Framed(const engine::CameraTargetGroup& group) {
        std::vector<const engine::Transform*> framed;
        for (const engine::CameraTarget& target : group.targets()) {
            framed.push_back(target.target.Get());
        }
        return framed;
    }
    template <class Castle>
    static std::vector<const engine::Transform*> PartsOf(const Castle& castle) {
        std::vector<const engine::Transform*> parts;
        for (const engine::Ref<game::CastlePart>& part : castle.castleParts) {
            parts.push_back(&part->transform());
        }
        return parts;
    }

    // Play and the whole opening pan, which readies the player's first volley; the calls
    // made so far are forgotten.
    void PlayThroughThePan() {
        cameras().OnGameStartResponse();
        StepSeconds(1.5 * kTutorialTimeWait + kFrame);
        calls.clear();
    }
    // A volley as the castles ready it and the shot launches it: the follow view comes on
    // with an empty slot at readying; at the launch the projectile stand-in takes the slot and
    // joins the thrown list, and the follow view takes over. `nextSide` is the side that
    // shoots next, as the shot sets it.
    void Launch(game::PlayTurn nextSide, float fromX) {
        registry().targetGroupArrow->SetEmptyTargets(1);
        registry().arrowVirtualCamera->gameObject().SetActive(true);
        Step();
        registry().inputSystemManager->playTurn = nextSide;
        projectile->transform().SetPosition({fromX, 3.0f, 0.0f});
        registry().targetGroupArrow->SetTarget(0, {projectile->transform(), 1.0f, 1.0f});
        registry().levelManager->AddToThrownArrows(*projectile);
        cameras().ActivateCameraFollow();
        Step();
    }
    // The projectile flies to `x`; the follow view frames it in this frame and the far-castle
    // test reads that in the next.
    void FlyTo(float x) {
        projectile->transform().SetPosition({x, 3.0f, 0.0f});
        Step(2);
    }
    float FollowViewX() const { return registry().arrowVirtualCamera->transform().position().x; }

    Calls calls;
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    engine::Prefab layout{"layout", [](engine::GameObject&) {}};
    game::LevelInformationSo levels;
    game::CharacterSo characterSo;
    game::UpgradeSo upgradeSo;
    game::EnemyPowerSo enemyPower;
    game::CameraSettings settings;
    engine::Ref<match_doubles::PlayerCastle> playerCastle;
    engine::Ref<match_doubles::EnemyCastle> enemyCastle;
    engine::Ref<game::NormalArrow> projectile;

private:
    void BuildScene(engine::SceneHost& scene) {
        game::GameManager& gameManager =
            scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        gameManager.levelInformationSo = &levels;
        engine::GameObject& input = scene.CreateObject("Input");
        game::InputSystemManager& aiming = input.AddComponent<game::InputSystemManager>();
        game::InputTurnManager& turns = input.AddComponent<game::InputTurnManager>();
        turns.bowTurnWait = kBowTurnWait;
        engine::GameObject& level = scene.CreateObject("Level");
        game::LevelTimeCalculator& clock = level.AddComponent<game::LevelTimeCalculator>();
        game::LevelManager& driver = level.AddComponent<game::LevelManager>();
        driver.levelTimeCalculator = clock;
        driver.levelInformationSo = &levels;
        BuildCastles(scene);
        engine::GameObject& ui = scene.CreateObject("Ui");
        match_doubles::Hud& hud = ui.AddComponent<match_doubles::Hud>(calls);
        match_doubles::Coins& coins = ui.AddComponent<match_doubles::Coins>(calls);
        projectile = scene.CreateObject("Projectile").AddComponent<game::NormalArrow>();

        game::GameReferenceManager& registry =
            scene.CreateObject("Registry").AddComponent<game::GameReferenceManager>();
        registry.inputSystemManager = aiming;
        registry.inputTurnManager = turns;
        registry.levelManager = driver;
        registry.enemyCastleManager = enemyCastle;
        registry.uiManager = hud;
        registry.coinManager = coins;
        game::CameraRigBuilder::Build(scene, settings, registry);
        game::CameraShaker& shaker =
            scene.CreateObject("CameraShaker").AddComponent<game::CameraShaker>();
        shaker.shakeTime = kShakeTime;
        shaker.shakeGainAmount = kShakeGain;
        registry.cameraShaker = shaker;
    }

    void BuildCastles(engine::SceneHost& scene) {
        engine::GameObject& playerObject = scene.CreateObject("PlayerCastle");
        playerObject.transform().SetPosition({kPlayerCastleX, 0.0f, 0.0f});
        playerCastle = playerObject.AddComponent<match_doubles::PlayerCastle>(calls);
        playerCastle->characterInfo = &characterSo;
        playerCastle->upgradeSo = &upgradeSo;
        AddParts(playerObject, playerCastle->castleParts, {0.0f, -5.5f});
        engine::GameObject& enemyObject = scene.CreateObject("EnemyCastle");
        enemyObject.transform().SetPosition({kEnemyCastleX, 0.0f, 0.0f});
        enemyCastle = enemyObject.AddComponent<match_doubles::EnemyCastle>(calls);
        enemyPower.levelInformationSo = &levels;
        enemyCastle->enemyPowerSo = &enemyPower;
        AddParts(enemyObject, enemyCastle->castleParts, {0.0f, 2.0f});
    }

    static void AddParts(engine::GameObject& castle,
                         std::vector<engine::Ref<game::CastlePart>>& parts,
                         std::initializer_list<float> offsets) {
        for (float x : offsets) {
            engine::GameObject& part = castle.CreateChild("part");
            part.transform().SetLocalPosition({x, 0.0f, 0.0f});
            parts.emplace_back(part.AddComponent<game::CastlePart>());
        }
    }
};

}  // namespace camera_support
