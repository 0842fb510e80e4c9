#pragma once
// Switches between the castle view and the view that follows a volley. Play fills the castle
// groups and starts the opening pan; each launch hands the view to the volley. A volley ends
// when the follow view nears the far castle or its last projectile leaves play, whichever
// comes first: the castle view returns, framing the side that shoots next, and the next turn
// starts. The match flow's members stay virtual so its tests can stand in for the cameras.

#include <vector>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CastlePart;
class GameReferenceManager;
class TutorialCameraManager;

class CameraManager : public engine::Component {
public:
    bool isCheckBoundary = false;  // the far-castle test runs each frame while set
    float distanceOffset = 0.0f;   // world units along x short of the far castle

    void Awake() override;
    void Start() override;
    void Update() override;

    // Play: fills the castle groups, hands over from the start camera and starts the pan.
    virtual void OnGameStartResponse();
    // A volley was launched: the follow view takes over.
    virtual void ActivateCameraFollow();
    // The last projectile of a volley left play.
    virtual void CheckIfCameraReset();
    void AssignPlayerCastleOnStart();
    void AssignTargetForFollowArrowCamera();

private:
    void DisAbleFollowCamera();
    bool FollowViewReachedFarCastle() const;
    void FillWithParts(engine::CameraTargetGroup& group,
                       const std::vector<engine::Ref<CastlePart>>& parts);

    engine::Ref<GameReferenceManager> _gameReferenceManager;
    engine::Ref<TutorialCameraManager> _tutorialCameraManager;  // on the same object
    bool _isCameraReset = false;  // the castle view is back for the current volley
    std::vector<engine::CameraTarget> partTargets_;  // reused by every fill
};

}  // namespace game
