#include "game/presentation/CameraRigBuilder.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/AimInsetManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSettings.h"
#include "game/presentation/TutorialCameraManager.h"

namespace game {
namespace {

// Highest first, in the brain's order of precedence.
constexpr int kStartCameraPriority = 40;
constexpr int kTutorialEnemyCameraPriority = 30;
constexpr int kCastleViewPriority = 20;
constexpr int kFollowViewPriority = 10;

// A group with nothing counted frames its own position. The volley group rests between the
// castles, so a volley that has no projectile in the group yet is never near either castle.
const engine::Vector3 kVolleyGroupRest{13.0f, 4.0f, 0.0f};

class Rig {
public:
    Rig(engine::SceneHost& host, const CameraSettings& settings, GameReferenceManager& registry)
        : host_(host), settings_(settings), registry_(registry) {}

    void Build() {
        BuildMainCamera();
        BuildStartCamera();
        BuildCastleView();
        BuildTutorialEnemyCamera();
        BuildFollowView();
        BuildBrain();
        BuildManagers();
        BuildAimInset();
    }

private:
    void BuildMainCamera() {
        engine::GameObject& cameraObject = host_.CreateObject("Main Camera");
        cameraObject.tag = std::string(engine::Camera::kMainCameraTag);
        registry_.mainCamera = cameraObject.AddComponent<engine::Camera>();
    }

    // Shows the player's castle before Play.
    void BuildStartCamera() {
        engine::VirtualCamera& camera = MakeCamera("StartCamera", kStartCameraPriority);
        const FixedCameraPose& pose = settings_.startCamera;
        camera.transform().SetPosition(pose.position);
        camera.transform().SetEulerAngles(pose.eulerAngles);
        camera.fieldOfView = pose.fieldOfView;
        registry_.startCamera = camera;
    }

    // The view of one castle, framing the parts in its group; its noise is the hit shake.
    // Active from the start: the start camera outranks it until Play.
    void BuildCastleView() {
        engine::CameraTargetGroup& group = MakeGroup("TargetGroupPlatform");
        registry_.targetGroupPlatform = group;
        engine::VirtualCamera& camera = MakeCamera("PlatformVirtualCamera", kCastleViewPriority);
        Frame(camera, group, settings_.castleView);
        registry_.platformVirtualCameraPlatform = camera;
    }

    // The enemy castle during the opening pan.
    void BuildTutorialEnemyCamera() {
        engine::CameraTargetGroup& group = MakeGroup("TutorialEnemyPlatform");
        registry_.tutorialEnemyPlatform = group;
        engine::VirtualCamera& camera =
            MakeCamera("TutorialEnemyCamera", kTutorialEnemyCameraPriority);
        Frame(camera, group, settings_.tutorialEnemyCamera);
        camera.gameObject().SetActive(false);
        registry_.tutorialEnemyCamera = camera;
    }

    // Follows a volley, framing the projectiles that the castles list in its group; switched
    // on when a castle readies its volley.
    void BuildFollowView() {
        engine::CameraTargetGroup& group = MakeGroup("TargetGroupArrow");
        group.transform().SetPosition(kVolleyGroupRest);
        registry_.targetGroupArrow = group;
        engine::VirtualCamera& camera = MakeCamera("ArrowVirtualCamera", kFollowViewPriority);
        Frame(camera, group, settings_.followView);
        camera.SetLookAt(group.transform());
        camera.gameObject().SetActive(false);
        registry_.arrowVirtualCamera = camera;
    }

    // The live camera is the first active one of this list.
    void BuildBrain() {
        engine::CameraBrain& brain =
            registry_.mainCamera->gameObject().AddComponent<engine::CameraBrain>();
        brain.blendTime = settings_.blendTime;
        brain.SetPrecedence({registry_.startCamera, registry_.tutorialEnemyCamera,
                             registry_.platformVirtualCameraPlatform,
                             registry_.arrowVirtualCamera});
    }

    // The manager takes the pan from its own object when it is created.
    void BuildManagers() {
        engine::GameObject& managers = host_.CreateObject("CameraManager");
        TutorialCameraManager& pan = managers.AddComponent<TutorialCameraManager>();
        pan.tutorialTimeWait = settings_.tutorialTimeWait;
        CameraManager& manager = managers.AddComponent<CameraManager>();
        manager.distanceOffset = settings_.distanceOffset;
        registry_.cameraManager = manager;
    }

    // A camera of its own beside the main one, off until the player aims.
    void BuildAimInset() {
        engine::GameObject& cameraObject = host_.CreateObject("AimInsetCamera");
        engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
        cameraObject.SetActive(false);
        AimInsetManager& inset =
            host_.CreateObject("AimInsetManager").AddComponent<AimInsetManager>();
        inset.lens = settings_.aimInset;
        inset.insetCamera = camera;
    }

    engine::VirtualCamera& MakeCamera(const char* name, int priority) {
        engine::VirtualCamera& camera =
            host_.CreateObject(name).AddComponent<engine::VirtualCamera>();
        camera.priority = priority;
        return camera;
    }

    engine::CameraTargetGroup& MakeGroup(const char* name) {
        return host_.CreateObject(name).AddComponent<engine::CameraTargetGroup>();
    }

    static void Frame(engine::VirtualCamera& camera, engine::CameraTargetGroup& group,
                      const GroupCameraLens& lens) {
        camera.transform().SetEulerAngles(lens.eulerAngles);
        camera.fieldOfView = lens.fieldOfView;
        camera.groupDistanceOffset = lens.groupDistanceOffset;
        camera.groupCenterOffset = lens.groupCenterOffset;
        camera.SetFollow(group.transform());
    }

    engine::SceneHost& host_;
    const CameraSettings& settings_;
    GameReferenceManager& registry_;
};

}  // namespace

void CameraRigBuilder::Build(engine::SceneHost& host, const CameraSettings& settings,
                             GameReferenceManager& registry) {
    Rig(host, settings, registry).Build();
}

}  // namespace game
