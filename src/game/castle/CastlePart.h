#pragma once
// A storey or block of a castle: its model, its preview collider and its row of archer slots.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CastleCharacterPosition;
class CharacterBehavior;

class CastlePart : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> archerPositions;
    // The archers found on the first frame; never updated, so the dead stay listed.
    std::vector<engine::Ref<CharacterBehavior>> characterBehaviors;
    std::vector<engine::Ref<CastleCharacterPosition>> positions;
    engine::Ref<engine::Transform> castleModel;  // its direct children switch layer
    engine::Ref<engine::Transform> dotCollider;
    bool isNotIncrease = false;  // every slot filled; never cleared
    int totalCharacters = 0;

    void Awake() override;
    void Start() override;

    void SetLayerMask(int _layerIndex);
    void CheckIncreasePossible();
};

}  // namespace game
