#pragma once
// Stand-ins for the HUD, the coins and the camera shake that the castles and archers call:
// they count what they were asked.

#include <string>
#include <vector>

#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/UiManager.h"

namespace castle_doubles {

class Hud : public game::UiManager {
public:
    void UpdatePlayerAmountInfo(int value) override { playerCounts.push_back(value); }
    void UpdateEnemyAmountInfo(int value) override { enemyCounts.push_back(value); }
    void UpdateCoinText() override {}  // these scenes have no coin counter
    std::vector<int> playerCounts;
    std::vector<int> enemyCounts;
};

class Coins : public game::CoinManager {
public:
    Coins() {
        wallet_.coinSaveName = "quellmoor_coins";
        coinSo = &wallet_;
    }
    void GenerateFloatingText() override { ++floatingTexts; }
    int floatingTexts = 0;

private:
    game::CoinSo wallet_;
};

class Shaker : public game::CameraShaker {
public:
    void ShakeCamera() override { ++shakes; }
    int shakes = 0;
};

}  // namespace castle_doubles
