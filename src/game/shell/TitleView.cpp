/*
 * Words the continue label by whether the level count key exists, not by its value: no key gives
 * "Play", a stored count of 3 gives "Continue - level 4".
 */
#include "game/shell/TitleView.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/match/LevelInformationSo.h"

namespace game {

std::string TitleView::ContinueLabel(const LevelInformationSo& levels) {
    if (!engine::Prefs::HasKey(levels.quellmoor_levelCount)) {
        return "Play";
    }
    return "Continue - level " + std::to_string(levels.StoredLevelCount() + 1);
}

void TitleView::Refresh() {
    if (continueLabel && levelInformationSo != nullptr) {
        continueLabel->SetText(ContinueLabel(*levelInformationSo));
    }
}

}  // namespace game
