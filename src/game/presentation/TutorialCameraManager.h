#pragma once
// The opening pan of every level: after Play the castle view shows the player's castle for
// half the wait, the enemy castle's camera holds for the whole wait, then the castle view
// returns and the match starts.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace game {

class GameReferenceManager;

class TutorialCameraManager : public engine::Component {
public:
    float tutorialTimeWait = 0.0f;  // seconds of game time on the enemy castle

    void Start() override;

    void StartTutorialCamera();

private:
    engine::Coroutine TutorialCameraCo();

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
