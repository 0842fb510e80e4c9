#include "game/presentation/BackgroundColorSo.h"

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

constexpr int kRedraws = 10;

}  // namespace

void BackgroundColorSo::SetBackGroundInfo() {
    currentColorIndex = engine::Prefs::GetInt(backGroundIndex);
    backgroundCount = engine::Prefs::GetInt(backGroundCountString);
    isChooseRandom = engine::Prefs::GetInt(backGroundRandom) == 1;
}

int BackgroundColorSo::GetBackgroundColor() {
    return isChooseRandom ? GetRandomBackGroundColor() : currentColorIndex;
}

int BackgroundColorSo::GetRandomBackGroundColor() {
    int drawn = engine::Random::Range(0, ColorCount());
    for (int redraw = 0; redraw < kRedraws && drawn == currentColorIndex; ++redraw) {
        drawn = engine::Random::Range(0, ColorCount());
    }
    currentColorIndex = drawn;
    return drawn;
}

void BackgroundColorSo::IncreaseBackgroundCount() {
    if (isChooseRandom) {
        return;
    }
    backgroundCount += 1;
    if (backgroundCount > backgroundLevelDifference) {
        backgroundCount = 0;
        currentColorIndex += 1;
        // The last colour is kept for random choice: reaching it ends the stepping.
        if (currentColorIndex >= ColorCount() - 1) {
            isChooseRandom = true;
            currentColorIndex = GetRandomBackGroundColor();
        }
    }
    SaveBackGround();
}

void BackgroundColorSo::SaveBackGround() {
    engine::Prefs::SetInt(backGroundIndex, currentColorIndex);
    engine::Prefs::SetInt(backGroundCountString, backgroundCount);
    if (isChooseRandom) {
        engine::Prefs::SetInt(backGroundRandom, 1);
    }
}

}  // namespace game
