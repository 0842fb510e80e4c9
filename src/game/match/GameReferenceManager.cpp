#include "game/match/GameReferenceManager.h"

#include "engine/core/Scene.h"
#include "game/castle/PlayerCastleManager.h"

namespace game {

engine::Ref<GameReferenceManager> GameReferenceManager::Instance;

void GameReferenceManager::Awake() {
    if (!Instance) {
        Instance = this;
    }
    // The surviving castle is found first: find-by-type goes in creation order and skips a
    // copy that is destroying itself.
    playerCastleManager = engine::FindObjectOfType<PlayerCastleManager>();
}

}  // namespace game
