/*
 * Keeps the player's place in the level list, in fields backed by the preference store.
 * GetCurrentLevel loads the fields and picks a layout; IncreaseLevel moves them on and stores
 * them, so it builds on what GetCurrentLevel loaded. Once the list is used up, a stored flag
 * switches the picks to random draws.
 */
#include "game/match/LevelInformationSo.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"

namespace game {

int LevelInformationSo::GetCurrentLevel() {
    levelCount = StoredLevelCount();
    isChooseRandomLevel =
        engine::Prefs::GetInt(quellmoor_randomLevel, engine::IntRange::Flag()) == 1;
    if (isChooseRandomLevel) {
        // The stored index means nothing now, and it may well lie past the list.
        currentLevel = GetRandomIndex();
        return currentLevel;
    }
    // An index past the list plays the first layout.
    currentLevel = engine::Prefs::GetInt(
        quellmoor_level, engine::IntRange::Index(levelReferences.size()).Otherwise(0));
    return currentLevel;
}

int LevelInformationSo::StoredLevelCount() const {
    return engine::Prefs::GetInt(quellmoor_levelCount, engine::IntRange::Count(kMaxLevelCount));
}

int LevelInformationSo::GetRandomIndex() {
    int drawn = engine::Random::Range(0, LayoutCount());
    // The redraws are capped because with a single layout each draw equals the last one and the
    // loop would never end.
    for (int redraw = 0; redraw < 10 && drawn == currentRandomIndex; ++redraw) {
        drawn = engine::Random::Range(0, LayoutCount());
    }
    currentRandomIndex = drawn;
    return drawn;
}

void LevelInformationSo::ChooseRandomLevel() {
    currentRandomIndex = engine::Random::Range(minimumRandomIndex, LayoutCount());
}

void LevelInformationSo::IncreaseLevel() {
    levelCount = std::min(engine::math::SaturatingAdd(levelCount, 1), kMaxLevelCount);
    engine::Prefs::SetInt(quellmoor_levelCount, levelCount);
    // The level count has already gone up and been stored; only the layout stays the same.
    if (isStaySameLevel) {
        return;
    }
    currentLevel += 1;
    // With five layouts, finishing index 4 makes `currentLevel` 5 and turns random picks on. Later
    // wins skip this block, as the flag is already set.
    if (currentLevel >= LayoutCount() && !isChooseRandomLevel) {
        isChooseRandomLevel = true;
        ChooseRandomLevel();
        engine::Prefs::SetInt(quellmoor_randomLevel, 1);
    }
    engine::Prefs::SetInt(quellmoor_level, currentLevel);
}

}  // namespace game
