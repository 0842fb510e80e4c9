#pragma once
// The coin wallet, mirrored in the preference store under coinSaveName. Shared by the coin
// manager, the HUD and the upgrade buttons.

#include <string>

namespace game {

class CoinSo {
public:
    int totalNumberOfCoin = 0;
    std::string coinSaveName;

    void AddCoin(int amount);
    // Does not check the balance; its caller does.
    void RemoveCoin(int amount);
    void SaveCoinData();
};

}  // namespace game
