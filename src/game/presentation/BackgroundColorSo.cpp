#include "game/presentation/BackgroundColorSo.h"

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

constexpr int kRedraws = 10;

}  // namespace

void BackgroundColorSo::SetBackGroundInfo() {
    // A list that shrank between runs shows its first colour.
    currentColorIndex = engine::Prefs::GetInt(
        backGroundIndex, engine::IntRange::Index(backgroundColors.size()).Otherwise(0));
    // The colour steps, and the count starts again, once it exceeds the difference.
    backgroundCount = engine::Prefs::GetInt(backGroundCountString,
                                            engine::IntRange::Count(backgroundLevelDifference));
    isChooseRandom = engine::Prefs::GetInt(backGroundRandom, engine::IntRange::Flag()) == 1;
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
    backgroundCount = engine::math::SaturatingAdd(backgroundCount, 1);
    if (backgroundCount > backgroundLevelDifference) {
        backgroundCount = 0;
        currentColorIndex = engine::math::SaturatingAdd(currentColorIndex, 1);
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
