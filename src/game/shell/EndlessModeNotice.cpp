/*
 * Listens for the player's win and switches the notice on if that win completes the authored
 * levels and the stored flag is not yet set. Start subscribes and OnDestroy unsubscribes under the
 * same owner, this.
 */
#include "game/shell/EndlessModeNotice.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/match/GameManager.h"
#include "game/match/LevelInformationSo.h"

namespace game {

std::vector<UiNeededPart> EndlessModeNotice::NeededParts() {
    return {{kElement, UiPart::Image, "the endless mode notice", true}};
}

bool EndlessModeNotice::ConquersTheAuthoredLevels(const LevelInformationSo& levels) {
    const auto layouts = static_cast<long long>(levels.levelReferences.size());
    // With 10 layouts, currentLevel 9 is the first to pass, as 9 + 1 >= 10; higher ones pass too,
    // so the stored flag is what limits the notice to once.
    return !levels.isChooseRandomLevel && !levels.isStaySameLevel &&
           static_cast<long long>(levels.currentLevel) + 1 >= layouts;
}

void EndlessModeNotice::Start() {
    GameManager::Instance->PlayerWinAction.Subscribe(this, [this] { OnPlayerWinResponse(); });
}

void EndlessModeNotice::OnDestroy() {
    // The manager may already be gone when this component is destroyed.
    if (GameManager::Instance) {
        GameManager::Instance->PlayerWinAction.Unsubscribe(this);
    }
}

void EndlessModeNotice::OnPlayerWinResponse() {
    if (!ConquersTheAuthoredLevels(*levelInformationSo) ||
        engine::Prefs::GetInt(kShownKey, engine::IntRange::Flag()) == 1) {
        return;
    }
    notice->SetActive(true);
    engine::Prefs::SetInt(kShownKey, 1);
}

}  // namespace game
