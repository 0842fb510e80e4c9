#pragma once
// The trajectory preview: a row of dots along the ballistic curve of the dragged force, the
// force label, a faint copy of the previous shot's row, and the castle parts the dots touch
// while collecting is on. Also the force / percentage conversions of the whole game, where
// `maxForce` is 100 percent.
//
// Every dot is made on the first frame; afterwards the rows are only moved and shown or hidden
// as a group. A manager without dot parents (only the conversions wanted) makes no dots.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Prefab;
}  // namespace engine

namespace game {

class CastlePart;
class GameReferenceManager;

class TrajectoryManager : public engine::Component {
public:
    int dotsNumber = 0;
    // The length of the shrinking part of the row and the number of previous-shot dots.
    int dotMaxShowingNumber = 0;
    // Its active state is the preview's visibility.
    engine::Ref<engine::GameObject> dotsParent;
    const engine::Prefab* dotTemplate = nullptr;
    float dotSpacing = 0.0f;  // seconds of flight between neighbouring dots
    // Shares the placement of dotsParent: local positions are copied from one to the other.
    engine::Ref<engine::GameObject> dotsPreviousParent;
    const engine::Prefab* previousDot = nullptr;
    float dotMinScale = 0.0f;
    float dotMaxScale = 0.0f;
    float maxForce = 0.0f;  // force units that make 100 percent
    // Touched while collecting, in the order first touched; auto-aim uses this very list.
    std::vector<engine::Ref<CastlePart>> castles;
    bool isTakeCollidedCastles = false;
    std::vector<engine::Ref<engine::Transform>> previousDotsList;
    // Some dot stayed inside a castle part's preview collider in the last physics step.
    bool isTouchingCastle = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // A dot is inside a castle part's preview collider in this physics step.
    void MarkCastleTouch() { _touchedThisStep = true; }

    void PrepareDots();
    // Shows the preview and lays the row along the flight from `dotSpawnPosition` with the
    // initial velocity `forceApplied`, in the plane z = 0.
    void UpdateDots(engine::Vector3 dotSpawnPosition, engine::Vector2 forceApplied);
    void ShowTrajectory();
    void HideTrajectory();
    void ActiveDotCollision();
    void DeActiveDotCollision();
    void AddToCastleList(CastlePart& castlePart);
    // Copies the current row (scale and local position) into the previous-shot row.
    void PreparePreviousDot();
    void InstantiatePreviousDots();
    void CalculateForcePercentage(engine::Vector3 value);

    // 100 from maxForce up; below it, the percentage truncated toward zero.
    int GetPercentageFromForceValue(engine::Vector2 forceApplied) const;
    // maxForce x percentage / 100, not clamped: 150 gives 1.5 x maxForce.
    float GetForceValueFromPercentage(float percentageValue) const;

private:
    float PercentageOf(float forceLength) const;
    engine::Transform& MakeDot(int index, float scale);

    float _percentageValue = 0.0f;
    std::vector<engine::Ref<engine::Transform>> _dotsList;
    engine::Vector2 _pos{0.0f};
    float _timeStamp = 0.0f;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    bool _touchedThisStep = false;
    bool _isShowingTouch = false;
};

}  // namespace game
