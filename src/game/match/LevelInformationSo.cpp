#include "game/match/LevelInformationSo.h"

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {

int LevelInformationSo::GetCurrentLevel() {
    levelCount = engine::Prefs::GetInt(quellmoor_levelCount);
    currentLevel = engine::Prefs::GetInt(quellmoor_level);
    isChooseRandomLevel = engine::Prefs::GetInt(quellmoor_randomLevel) == 1;
    if (isChooseRandomLevel) {
        currentLevel = GetRandomIndex();
        return currentLevel;
    }
    // Only a hand-edited store can hold an index past the list; play the first layout rather
    // than read past the end.
    if (currentLevel < 0 || currentLevel >= LayoutCount()) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Error("stored level index " + std::to_string(currentLevel) + " (key \"" +
                               quellmoor_level + "\") is outside the level list of " +
                               std::to_string(LayoutCount()) + "; playing level index 0");
        }
        currentLevel = 0;
    }
    return currentLevel;
}

int LevelInformationSo::GetRandomIndex() {
    int drawn = engine::Random::Range(0, LayoutCount());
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
    levelCount += 1;
    engine::Prefs::SetInt(quellmoor_levelCount, levelCount);
    if (isStaySameLevel) {
        return;
    }
    currentLevel += 1;
    if (currentLevel >= LayoutCount() && !isChooseRandomLevel) {
        isChooseRandomLevel = true;
        ChooseRandomLevel();
        engine::Prefs::SetInt(quellmoor_randomLevel, 1);
    }
    engine::Prefs::SetInt(quellmoor_level, currentLevel);
}

}  // namespace game
