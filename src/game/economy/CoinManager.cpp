#include "game/economy/CoinManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void CoinManager::GameOverResponse() {
    NotBuiltYet("CoinManager.GameOverResponse");
}

}  // namespace game
