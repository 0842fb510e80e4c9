#pragma once
// The coins of the level. The match flow calls the member below; the wallet comes with the
// economy subsystem.

#include "engine/core/Component.h"

namespace game {

class CoinManager : public engine::Component {
public:
    int collectedCoin = 0;

    // Adds the level's coins to the wallet and stores it.
    virtual void GameOverResponse();
};

}  // namespace game
