/*
 * Turns a part's slot list into archer references in two steps: Awake derives the slot transforms
 * and the slot count from positions, then Start looks for an archer under each of those
 * transforms.
 */
#include "game/castle/CastlePart.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CharacterBehavior.h"

namespace game {

void CastlePart::Awake() {
    characterBehaviors.clear();
    for (const engine::Ref<CastleCharacterPosition>& slot : positions) {
        archerPositions.emplace_back(slot->transform());
    }
    totalCharacters = static_cast<int>(positions.size());
}

void CastlePart::Start() {
    for (const engine::Ref<engine::Transform>& slot : archerPositions) {
        if (CharacterBehavior* archer =
                slot->gameObject().GetComponentInChildren<CharacterBehavior>()) {
            characterBehaviors.emplace_back(archer);
        }
    }
}

void CastlePart::SetLayerMask(int _layerIndex) {
    // Direct children of the model only, so the preview collider, which hangs beside the model,
    // keeps its own layer.
    for (engine::Transform* child : castleModel->children()) {
        child->gameObject().SetLayer(_layerIndex);
    }
}

void CastlePart::CheckIncreasePossible() {
    const auto filled = std::count_if(
        positions.begin(), positions.end(),
        [](const engine::Ref<CastleCharacterPosition>& slot) { return slot->isFilled; });
    // Against the slots themselves: the castle rebuilds from the store before its parts wake
    // and count them.
    if (filled == static_cast<std::ptrdiff_t>(positions.size())) {
        // A part without slots counts as full too, since 0 equals 0.
        isNotIncrease = true;
    }
}

}  // namespace game
