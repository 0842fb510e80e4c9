#pragma once
// The archer template of one model and side: the rig with its rag doll, the aim pivot and the
// aim constraint, the outfit of its model, the bow that bends while aiming with its nocked
// arrow, the hit box tagged by side, the health and the side's colours.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/castle/ArcherModelInfo.h"
#include "game/castle/CharacterType.h"
#include "game/castle/TeamLook.h"

namespace game {

class MaterialInfoSo;

class ArcherTemplate {
public:
    // `materials` must outlive every copy. Without a team look the model's own cloth is worn.
    static std::unique_ptr<engine::Prefab> Make(const ArcherModelInfo& model, CharacterType side,
                                                const MaterialInfoSo& materials,
                                                const TeamLook* team = nullptr);
};

}  // namespace game
