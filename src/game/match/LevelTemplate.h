#pragma once
// Turns a level layout into the template the level driver instantiates: the layout's root at
// its authored pose, the enemy castle with its parts, slots and archers, the balloons with
// their platforms, the chests, and the low boundary under the field.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/castle/EnemyCastleInfo.h"
#include "game/match/LevelLayout.h"
#include "game/weapons/FieldPropLooks.h"

namespace game {

// `castle` and `looks` must outlive every copy.
std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle,
                                                  const FieldPropLooks& looks);
// The same with plain props, no colours set.
std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle);

}  // namespace game
