#include "game/castle/PlayerCastleManager.h"

#include "engine/core/Scene.h"
#include "game/services/NotBuiltYet.h"

namespace game {

engine::Ref<PlayerCastleManager> PlayerCastleManager::Instance;

void PlayerCastleManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}

void PlayerCastleManager::GenerateCharacters() {
    NotBuiltYet("PlayerCastleManager.GenerateCharacters");
}
void PlayerCastleManager::DestroyCharacters() {
    NotBuiltYet("PlayerCastleManager.DestroyCharacters");
}
void PlayerCastleManager::SpawnArrows() {
    NotBuiltYet("PlayerCastleManager.SpawnArrows");
}

}  // namespace game
