#include "game/GameScene.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameAssets.h"
#include "game/aiming/AutoAimManager.h"
#include "game/aiming/AutoThrowManager.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryBuilder.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EarnedCoinsCounter.h"
#include "game/economy/FloatingTextPool.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradePanelBuilder.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/InputTurnManager.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraRigBuilder.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/EnvironmentManager.h"
#include "game/presentation/SoundCueManager.h"
#include "game/presentation/UiLayoutBuilder.h"
#include "game/presentation/UiManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "game/shell/EndlessModeNotice.h"
#include "game/shell/GameSettings.h"
#include "game/shell/ShellBuilder.h"
#include "game/shell/StatisticsRecorder.h"
#include "game/weapons/PlayerPowerUpManager.h"
#include "game/weapons/PowerUpBarBuilder.h"
#include "game/weapons/PowerUpManager.h"

namespace game {
namespace {

constexpr float kGroundLength = 600.0f;
constexpr float kGroundDepth = 2.0f;
constexpr float kGroundWidth = 60.0f;

// Everything that the registry points at, made in the order the scene lists them.
class SceneBuilder {
public:
    SceneBuilder(engine::SceneHost& host, GameAssets& assets) : host_(host), assets_(assets) {}

    void Build() {
        // First: the canvases and the camera shaker read the settings as they are made.
        GameSettings::Ensure(host_, assets_);
        GameManager& gameManager = host_.CreateObject("GameManager").AddComponent<GameManager>();
        gameManager.levelInformationSo = &assets_.levelInformationSo;
        host_.CreateObject("AnalyticsService").AddComponent<AnalyticsService>();
        host_.CreateObject("UniversalPoolManager").AddComponent<UniversalPoolManager>();
        // A copy each load; the one from the first load survives and this one removes itself.
        assets_.playerCastleTemplate->Build(host_.CreateObject("PlayerCastle"), assets_.characterSo,
                                            assets_.upgradeSo);
        GameReferenceManager& registry =
            host_.CreateObject("GameReferenceManager").AddComponent<GameReferenceManager>();
        BuildInput(registry);
        BuildLevel(registry);
        BuildPresentation(registry);
        BuildWeapons(registry);
        BuildAutoAim(registry);
        BuildEconomy(registry);
        BuildPowerUps();
        ShellBuilder::Build(host_, assets_);
    }

private:
    void BuildInput(GameReferenceManager& registry) {
        engine::GameObject& input = host_.CreateObject("InputSystem");
        InputSystemManager& aiming = input.AddComponent<InputSystemManager>();
        const InputSystemSettings& aimingSettings = assets_.inputSystemSettings;
        aiming.initialPushValue = aimingSettings.initialPushValue;
        aiming.cancelRadius = aimingSettings.cancelRadius;
        aiming.minimumAngle = aimingSettings.minimumAngle;
        aiming.maximumAngle = aimingSettings.maximumAngle;
        aiming.isMouseInput = aimingSettings.isMouseInput;
        aiming.isDebugDrawLine = aimingSettings.isDebugDrawLine;
        registry.inputSystemManager = aiming;
        InputTurnManager& turns = input.AddComponent<InputTurnManager>();
        const InputTurnSettings& authored = assets_.inputTurnSettings;
        turns.resetBowValue = authored.resetBowValue;
        turns.bowTurnWait = authored.bowTurnWait;
        turns.minThrowForce = authored.minThrowForce;
        turns.maxThrowForce = authored.maxThrowForce;
        turns.minAngle = authored.minAngle;
        turns.maxAngle = authored.maxAngle;
        turns.aimedForceSpread = authored.aimedForceSpread;
        turns.lateAimedForceSpread = authored.lateAimedForceSpread;
        turns.aimedForceSpreadLevels = authored.aimedForceSpreadLevels;
        turns.aimedForceSpreadPerVolley = authored.aimedForceSpreadPerVolley;
        turns.aimedArchers = authored.aimedArchers;
        turns.lateAimedArchers = authored.lateAimedArchers;
        turns.aimedArchersLevels = authored.aimedArchersLevels;
        registry.inputTurnManager = turns;
        TrajectoryManager& trajectory =
            TrajectoryBuilder::Build(host_, assets_.trajectorySettings,
                                     *assets_.trajectoryDotTemplate, *assets_.previousDotTemplate);
        registry.trajectoryManager = trajectory;
        registry.trajectoryDot = trajectory.dotsParent;  // auto-aim only keeps it
    }

    // The field's floor under both castles, at y = 0 where the renderer draws the grass:
    // arrows stick in it and the dead fall onto it.
    void BuildGround() {
        engine::GameObject& ground = host_.CreateObject("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Ground"));
        ground.transform().SetPosition({0.0f, -kGroundDepth * 0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize(
            {kGroundLength, kGroundDepth, kGroundWidth});
    }

    void BuildLevel(GameReferenceManager& registry) {
        BuildGround();
        engine::GameObject& level = host_.CreateObject("LevelManager");
        LevelTimeCalculator& clock = level.AddComponent<LevelTimeCalculator>();
        LevelManager& driver = level.AddComponent<LevelManager>();
        driver.levelTimeCalculator = clock;
        driver.levelInformationSo = &assets_.levelInformationSo;
        driver.standoffVolleys = assets_.levelManagerSettings.standoffVolleys;
        registry.levelManager = driver;
    }

    void BuildPresentation(GameReferenceManager& registry) {
        CameraRigBuilder::Build(host_, assets_.cameraSettings, registry);
        CameraShaker& shaker = host_.CreateObject("CameraShaker").AddComponent<CameraShaker>();
        shaker.shakeTime = assets_.cameraSettings.shakeTime;
        shaker.shakeGainAmount = assets_.cameraSettings.shakeGainAmount;
        shaker.shakeNoise = assets_.cameraSettings.shakeNoise;
        registry.cameraShaker = shaker;
        UiManager& ui = host_.CreateObject("UiManager").AddComponent<UiManager>();
        ui.coinSo = &assets_.coinSo;
        registry.uiManager = ui;
        BuildUi(registry, ui);
        // The sky draws with the progression's material, which the environment colours.
        engine::RenderSettings::SetSkybox(assets_.backgroundColorSo.skyboxMaterial);
        engine::RenderSettings::SetGround(assets_.groundMaterial);
        engine::RenderSettings::SetHorizon(assets_.horizon);
        EnvironmentManager& environment =
            host_.CreateObject("Environment").AddComponent<EnvironmentManager>();
        environment.backgroundColorSo = &assets_.backgroundColorSo;
        registry.environmentManager = environment;
        host_.CreateObject("Sound").AddComponent<SoundCueManager>().soundBank =
            assets_.soundBank.get();
    }

    // The HUD, the panels and the result screens, from their layout.
    void BuildUi(GameReferenceManager& registry, UiManager& ui) {
        const UiLayout layout = UiLayoutBuilder::Build(host_, assets_.uiLayout, registry, ui);
        const auto find = [&layout](std::string_view name) {
            return layout.Find(std::string(name));
        };
        PowerUpBarBuilder::WireBar(find, registry, assets_.powerUpSettings);
        // The layout reader has made sure that every part the two builders find is there.
        UpgradePanelBuilder::WirePanel(find, assets_.upgradeSo, assets_.coinSo);
        BuildStatistics(find);
        BuildEarnedCoins(find);
    }

    // "+N" of the level's coins beside the wallet, where the layout has a place for it.
    template <class Finder>
    void BuildEarnedCoins(const Finder& find) {
        engine::GameObject* element = find(EarnedCoinsCounter::kElement);
        engine::Text* label = element != nullptr ? element->GetComponent<engine::Text>() : nullptr;
        if (label == nullptr) {
            return;
        }
        EarnedCoinsCounter& counter = element->AddComponent<EarnedCoinsCounter>();
        counter.label = *label;
        if (engine::GameObject* icon = find(EarnedCoinsCounter::kIconElement)) {
            counter.icon = icon->GetComponent<engine::RectTransform>();
        }
        if (engine::GameObject* backing = find(EarnedCoinsCounter::kBackingElement)) {
            counter.backing = backing->GetComponent<engine::Image>();
        }
    }

    // The level's statistics with their line on the result screens, and the notice that the
    // authored levels are all won.
    template <class Finder>
    void BuildStatistics(const Finder& find) {
        engine::GameObject& object = host_.CreateObject("Statistics");
        StatisticsRecorder& recorder = object.AddComponent<StatisticsRecorder>();
        recorder.levelInformationSo = &assets_.levelInformationSo;
        recorder.winLevelLine =
            find(StatisticsRecorder::kWinLineElement)->template GetComponent<engine::Text>();
        recorder.lostLevelLine =
            find(StatisticsRecorder::kLostLineElement)->template GetComponent<engine::Text>();
        EndlessModeNotice& notice = object.AddComponent<EndlessModeNotice>();
        notice.levelInformationSo = &assets_.levelInformationSo;
        notice.notice = find(EndlessModeNotice::kElement);
    }

    void BuildWeapons(GameReferenceManager& registry) {
        registry.arrowPoolAble = PoolMember(*assets_.arrowPoolTemplate);
        registry.arrowBomb = PoolMember(*assets_.arrowBombTemplate);
        registry.thunderBomb = PoolMember(*assets_.thunderBombTemplate);
        registry.healBuff = PoolMember(*assets_.healBuffTemplate);
        registry.damageBuff = PoolMember(*assets_.damageBuffTemplate);
        registry.castleBuff = PoolMember(*assets_.castleBuffTemplate);
        registry.bombBalloon = PoolMember(*assets_.bombBalloonTemplate);
        registry.normalBalloon = PoolMember(*assets_.normalBalloonTemplate);
        registry.chestCollect = PoolMember(*assets_.chestCollectTemplate);
        registry.arrowImpact = PoolMember(*assets_.arrowImpactTemplate);
        registry.powerUpManager =
            host_.CreateObject("PowerUpManager").AddComponent<PowerUpManager>();
    }

    // The automatic volley and its ballistic solver share one object.
    void BuildAutoAim(GameReferenceManager& registry) {
        engine::GameObject& autoAim = host_.CreateObject("AutoAim");
        autoAim.AddComponent<AutoThrowManager>();
        AutoAimManager& manager = autoAim.AddComponent<AutoAimManager>();
        if (registry.trajectoryDot) {
            manager.trajectoryDot = registry.trajectoryDot->transform();
        }
        registry.autoAimManager = manager;
    }

    // The coins with their label's motion and pool template, and the upgrade panel's marker;
    // the buttons are wired with the panel's UI. The coin manager comes after the HUD: its
    // first frame writes the coin counter through the UI manager, which must have taken the
    // registry on its own first frame already.
    void BuildEconomy(GameReferenceManager& registry) {
        CoinManager& coins = host_.CreateObject("CoinManager").AddComponent<CoinManager>();
        coins.coinSo = &assets_.coinSo;
        registry.coinManager = coins;
        const CoinManagerSettings& motion = assets_.coinManagerSettings;
        coins.animationDuration = motion.animationDuration;
        coins.animationEase = motion.animationEase;
        coins.spawnPosition = motion.spawnPosition;
        coins.targetPosition = motion.targetPosition;
        registry.floatingCoinText = PoolMember(*assets_.floatingCoinTextTemplate);
        registry.popTextParent->gameObject().AddComponent<FloatingTextPool>();
        registry.upgradeManager =
            host_.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
    }

    // The power-up loader sits on the player's castle. A castle without one gets it: the
    // first load's castle keeps its loader across reloads, and the copy that a reload brings
    // destroys itself together with its own.
    void BuildPowerUps() {
        std::vector<PlayerCastleManager*> castles;
        host_.FindObjectsOfType(castles, true);
        for (PlayerCastleManager* castle : castles) {
            if (!castle->playerPowerUpManager) {
                PlayerPowerUpManager& loader =
                    castle->gameObject().AddComponent<PlayerPowerUpManager>();
                loader.SetCastle(*castle);
                castle->playerPowerUpManager = loader;
            }
        }
    }

    static UniversalPoolAble& PoolMember(const engine::Prefab& prefab) {
        return *prefab.Template().GetComponent<UniversalPoolAble>();
    }

    engine::SceneHost& host_;
    GameAssets& assets_;
};

}  // namespace

void GameScene::Register(engine::SceneHost& host, GameAssets& assets) {
    host.RegisterScene(std::string(kName), [&assets](engine::SceneHost& scene) {
        SceneBuilder(scene, assets).Build();
    });
}

}  // namespace game
