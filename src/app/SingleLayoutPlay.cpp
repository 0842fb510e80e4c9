/*
 * Swaps a single layout in for the assets' level list and later puts the list back; a non-null
 * progress_ marks that a swap is in force.
 */
#include "app/SingleLayoutPlay.h"

#include "game/GameAssets.h"

namespace app {

bool SingleLayoutPlay::Begin(const game::LevelLayout& layout, std::string* error) {
    // Restores the real list first, so before_ below never saves the single layout of an earlier
    // play.
    End();
    ended_.reset();
    std::unique_ptr<TemporaryProgress> progress = TemporaryProgress::ForOneLayout(assets_, error);
    if (!progress) {
        return false;
    }
    progress_ = std::move(progress);
    const game::LevelInformationSo& levels = assets_.levelInformationSo;
    before_ = {assets_.layouts, levels.levelReferences, levels.currentLevel,
               levels.currentRandomIndex, levels.minimumRandomIndex};
    assets_.PlayOnlyLayout(layout);
    return true;
}

void SingleLayoutPlay::End() {
    if (!progress_) {
        return;
    }
    progress_->End();
    // The move leaves progress_ null, so a second End, such as the destructor's, returns at once.
    ended_ = std::move(progress_);
    game::LevelInformationSo& levels = assets_.levelInformationSo;
    assets_.layouts = before_.layouts;
    levels.levelReferences = before_.references;
    levels.currentLevel = before_.currentLevel;
    levels.currentRandomIndex = before_.currentRandomIndex;
    levels.minimumRandomIndex = before_.minimumRandomIndex;
}

}  // namespace app
