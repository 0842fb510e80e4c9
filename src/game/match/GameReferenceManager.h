/*
 * Components read these public fields directly, and GameManager and InputTurnManager follow them
 * without a null check, so a field must be set before its first use. Awake sets only Instance and
 * playerCastleManager; the rest have to be filled in from outside the class.
 */
#pragma once
// The registry of one scene: every manager, camera, target group, UI element and pool
// template that components reach through GameReferenceManager::Instance. It owns nothing.
// Made anew with each scene; a destroyed registry reads as empty.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
// Declarations are enough for the references below and spare each user of the registry the headers
// of every manager. A source file that calls through a field includes that class's own header, as
// GameManager.cpp does.
class Camera;
class CameraTargetGroup;
class GameObject;
class Image;
class Text;
class Transform;
class UIView;
class VirtualCamera;
}  // namespace engine

namespace game {

class AutoAimManager;
class CameraManager;
class CameraShaker;
class CoinManager;
class EnemyCastleManager;
class EnvironmentManager;
class InputSystemManager;
class InputTurnManager;
class LevelManager;
class PlayerCastleManager;
class PowerUpManager;
class PowerUpsButtonManager;
class TrajectoryManager;
class UiManager;
class UniversalPoolAble;
class UpgradeManager;

class GameReferenceManager : public engine::Component {
public:
    // Awake takes it only when it is empty. A destroyed registry reads as empty, so the next
    // scene's can take its place, while a second one in the same scene changes nothing.
    static engine::Ref<GameReferenceManager> Instance;

    engine::Ref<InputSystemManager> inputSystemManager;
    // Turns the enemy's drawn percentage into a force; its maxForce is the full bend of a bow.
    engine::Ref<TrajectoryManager> trajectoryManager;
    engine::Ref<UiManager> uiManager;
    // Looked up by type in Awake, because the castle outlives the scene and a reference to the new
    // scene's copy would soon be empty.
    engine::Ref<PlayerCastleManager> playerCastleManager;
    // Its characterBehaviors are the enemy's shooters, in the order in which volley forces are
    // handed out.
    engine::Ref<EnemyCastleManager> enemyCastleManager;
    engine::Ref<CameraManager> cameraManager;
    // Spawns both sides' arrows, tells whether the level is over and holds the level clock.
    engine::Ref<LevelManager> levelManager;
    engine::Ref<InputTurnManager> inputTurnManager;
    engine::Ref<UpgradeManager> upgradeManager;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<AutoAimManager> autoAimManager;
    // GameManager goes through it to the background colours when the player wins.
    engine::Ref<EnvironmentManager> environmentManager;
    engine::Ref<CameraShaker> cameraShaker;
    engine::Ref<PowerUpManager> powerUpManager;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::VirtualCamera> startCamera;
    engine::Ref<engine::VirtualCamera> arrowVirtualCamera;
    engine::Ref<engine::VirtualCamera> platformVirtualCameraPlatform;
    engine::Ref<engine::VirtualCamera> tutorialEnemyCamera;
    engine::Ref<engine::CameraTargetGroup> targetGroupArrow;
    engine::Ref<engine::CameraTargetGroup> targetGroupPlatform;
    engine::Ref<engine::CameraTargetGroup> tutorialEnemyPlatform;
    engine::Ref<UniversalPoolAble> healBuff;
    engine::Ref<UniversalPoolAble> bombBalloon;
    engine::Ref<UniversalPoolAble> normalBalloon;
    engine::Ref<UniversalPoolAble> castleBuff;
    engine::Ref<UniversalPoolAble> arrowBomb;
    engine::Ref<UniversalPoolAble> thunderBomb;
    engine::Ref<UniversalPoolAble> chestCollect;
    engine::Ref<UniversalPoolAble> arrowImpact;  // dust and splinters where an arrow sticks
    engine::Ref<UniversalPoolAble> damageBuff;
    engine::Ref<UniversalPoolAble> arrowPoolAble;
    engine::Ref<UniversalPoolAble> dummyArrow;
    engine::Ref<engine::GameObject> trajectoryDot;
    engine::Ref<engine::Text> forceText;
    engine::Ref<engine::Text> angleText;
    engine::Ref<engine::UIView> showInfoUiView;
    engine::Ref<engine::GameObject> pastShootInfoObject;
    engine::Ref<engine::Text> lastInputText;
    engine::Ref<engine::Text> playerAmountText;
    engine::Ref<engine::Text> enemyAmountText;
    engine::Ref<engine::Image> playerFillImage;
    engine::Ref<engine::Image> enemyFillImage;
    engine::Ref<engine::UIView> vsView;
    engine::Ref<engine::UIView> winView;
    engine::Ref<engine::Text> winCoinText;
    engine::Ref<engine::UIView> lostView;
    engine::Ref<engine::Text> lostCoinText;
    engine::Ref<engine::UIView> chestPopView;
    engine::Ref<engine::Image> chestPopUpIcon;
    std::string bombSprite;  // sprites are names the renderer resolves
    std::string hammerSprite;
    engine::Ref<engine::UIView> powerUpView;
    engine::Ref<PowerUpsButtonManager> bombPowerUp;
    engine::Ref<PowerUpsButtonManager> hammerPowerUp;
    engine::Ref<engine::UIView> upgradeView;
    std::string activeSprite;
    std::string deactivateSprite;
    engine::Ref<engine::Text> coinText;
    engine::Ref<UniversalPoolAble> floatingCoinText;
    engine::Ref<engine::Transform> popTextParent;

    // Has to run before other components read Instance; InputTurnManager does so in its Start.
    void Awake() override;
};

}  // namespace game
