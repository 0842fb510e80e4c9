/*
 * Adds to or takes from the coin total and stores the result at once; an addition stops at the int
 * limit instead of overflowing.
 */
#include "game/economy/CoinSo.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"

namespace game {

void CoinSo::AddCoin(int amount) {
    totalNumberOfCoin = engine::math::SaturatingAdd(totalNumberOfCoin, amount);
    SaveCoinData();
}

void CoinSo::RemoveCoin(int amount) {
    totalNumberOfCoin -= amount;
    SaveCoinData();
}

void CoinSo::SaveCoinData() {
    engine::Prefs::SetInt(coinSaveName, totalNumberOfCoin);
}

}  // namespace game
