#include "game/economy/CoinManager.h"

#include "engine/prefs/Prefs.h"
#include "game/economy/CoinSo.h"
#include "game/services/NotBuiltYet.h"

namespace game {
namespace {
constexpr int kStartingCoins = 200;
}  // namespace

void CoinManager::Awake() {
    coinSo->totalNumberOfCoin = GetTotalCoin();
    if (coinSo->totalNumberOfCoin == 0) {
        coinSo->totalNumberOfCoin = kStartingCoins;
    }
    SaveCoinData();
}

void CoinManager::GameOverResponse() {
    coinSo->totalNumberOfCoin += collectedCoin;
    SaveCoinData();
}

void CoinManager::SaveCoinData() {
    engine::Prefs::SetInt(coinSo->coinSaveName, coinSo->totalNumberOfCoin);
}

void CoinManager::GenerateFloatingText() {
    NotBuiltYet("CoinManager.GenerateFloatingText");
}

int CoinManager::GetTotalCoin() const {
    return engine::Prefs::GetInt(coinSo->coinSaveName);
}

}  // namespace game
