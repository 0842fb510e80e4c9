#pragma once
// The automatic volley: when the preview touched castle parts, every living player archer is
// paired with a living archer on those parts (or, when they hold too few, anywhere in the enemy
// castle) and thrown on a ballistic arc at it; archers left without a target shoot normally.

#include <vector>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"

namespace game {

class AutoThrowManager;
class GameReferenceManager;
class PlayerCastleManager;
class TrajectoryManager;

class AutoAimManager : public engine::Component {
public:
    using Archers = std::vector<engine::Ref<CharacterBehavior>>;
    using CastleParts = std::vector<engine::Ref<CastlePart>>;

    static constexpr float kPlayerCharactersDelaySeconds = 1.0f;

    // The player castle's own archer list once it is taken, so it follows deaths and additions;
    // an empty list of its own before.
    Archers& playerCharacters();
    Archers enemyCharacters;  // targets of the current volley, in pairing order
    // The preview's own list of touched parts while a volley is chosen; parts added here are
    // added there. An empty list of its own outside a volley.
    CastleParts& castleParts();
    std::vector<engine::Ref<engine::Transform>> targetTransforms;  // nothing fills or reads it
    engine::Ref<engine::Transform> trajectoryDot;  // handed to the solver as its height reference

    void Awake() override;
    void Start() override;

    void SetUpCastleTargets();

private:
    void SetUpPlayerCharacters();
    // The living archers of the listed parts; with `skipChosen`, only those not chosen yet.
    void AddLivingTargets(bool skipChosen);
    void AddEnemyCastleParts();
    void AutoThrow();
    void ThrowAt(int index, CharacterBehavior& shooter, CharacterBehavior& target);
    void ForceLaunch(int index, CharacterBehavior& shooter, float force);
    float ForceWithoutTarget() const;
    void ClearTargets();

    engine::Ref<AutoThrowManager> _autoThrowManager;
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    // Whose lists the two lists above are: held by reference, so a list whose owner is gone
    // reads as the stand-in instead.
    engine::Ref<PlayerCastleManager> _playerCharactersOwner;
    engine::Ref<TrajectoryManager> _castlePartsOwner;
    // Stand-ins until the real lists are taken, and the volley's working lists, kept so that a
    // volley allocates nothing once they have grown.
    Archers ownPlayerCharacters_;
    CastleParts ownCastleParts_;
    Archers shooters_;
    std::vector<engine::CameraTarget> emptyGroup_;
};

}  // namespace game
