#pragma once
// The sky colour progression: the colours in the order they are shown, one step every few won
// levels, and for good a random colour at every level once the list is used up. The state is
// mirrored in the preference store, which is its record: it is reloaded at every scene load.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace game {

class BackgroundColorSo {
public:
    virtual ~BackgroundColorSo() = default;

    std::vector<engine::Color> backgroundColors;       // at least one
    std::shared_ptr<engine::Material> skyboxMaterial;  // its "_ColorHigh" gets the colour
    int currentColorIndex = 0;
    bool isChooseRandom = false;  // a random colour at every level, no more stepping
    // Names of the preference-store keys.
    std::string backGroundIndex;
    std::string backGroundRandom;
    std::string backGroundCountString;
    int backgroundLevelDifference = 0;  // the colour steps when the win count exceeds it
    int backgroundCount = 0;            // wins since the last step

    // Loads the stored state.
    void SetBackGroundInfo();
    // The index of the colour to show: a fresh random one in random mode.
    int GetBackgroundColor();
    // A uniform index that avoids the current one if it can; it becomes the current one.
    int GetRandomBackGroundColor();
    // Counts one won level towards the next sky colour.
    virtual void IncreaseBackgroundCount();
    void SaveBackGround();

private:
    int ColorCount() const { return static_cast<int>(backgroundColors.size()); }
};

}  // namespace game
