#pragma once
// Turns a level layout into the template the level driver instantiates: the layout's root at
// its authored pose, and the enemy castle with its parts, slots and archers.

#include <memory>

#include "engine/core/Prefab.h"
#include "game/castle/EnemyCastleInfo.h"
#include "game/match/LevelLayout.h"

namespace game {

// `castle` must outlive every copy.
std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle);

}  // namespace game
