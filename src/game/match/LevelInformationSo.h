#pragma once
// The level list and the progression state: listed layouts first, then a random layout for
// every level once the list has been played through. One shared object for the whole run;
// its fields survive scene reloads, and the stored keys are reloaded on every GetCurrentLevel.

#include <climits>
#include <string>
#include <vector>

#include "game/match/LevelReference.h"

namespace game {

class LevelInformationSo {
public:
    // The most levels counted as advanced: the HUD shows one more.
    static constexpr int kMaxLevelCount = INT_MAX - 1;

    bool isChooseRandomLevel = false;
    int currentLevel = 0;
    int currentRandomIndex = 0;
    bool isStaySameLevel = false;
    int levelCount = 0;
    std::vector<LevelReference> levelReferences;
    int minimumRandomIndex = 0;
    // Names of the preference-store keys.
    std::string quellmoor_level;
    std::string quellmoor_randomLevel;
    std::string quellmoor_levelCount;

    // Loads the stored state and returns the layout index to build.
    int GetCurrentLevel();
    // Advances the progression (Continue after a win).
    void IncreaseLevel();
    // The stored count of levels advanced, in 0..kMaxLevelCount.
    int StoredLevelCount() const;
    // A uniform index in [0, layouts) that avoids the last one drawn if it can.
    int GetRandomIndex();

private:
    void ChooseRandomLevel();
    int LayoutCount() const { return static_cast<int>(levelReferences.size()); }
};

}  // namespace game
