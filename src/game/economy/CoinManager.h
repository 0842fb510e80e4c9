#pragma once
// The coins of the level: loads the wallet with the scene and adds the level's earnings to it
// when the level ends. The per-kill award with its floating label joins with the economy
// subsystem.

#include "engine/core/Component.h"

namespace game {

class CoinSo;

class CoinManager : public engine::Component {
public:
    CoinSo* coinSo = nullptr;  // the shared wallet
    int collectedCoin = 0;

    // Wallet load: the stored total, or 200 when it is 0, stored at once.
    void Awake() override;
    // Adds the level's coins to the wallet and stores it, won or lost.
    virtual void GameOverResponse();
    // The floating "+coins" label of a kill.
    virtual void GenerateFloatingText();
    void SaveCoinData();

private:
    int GetTotalCoin() const;
};

}  // namespace game
