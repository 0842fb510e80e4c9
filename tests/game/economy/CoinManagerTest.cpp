#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinSo.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

class CoinManagerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::Prefs::Install(&store);
        wallet.coinSaveName = "quellmoor_coins";
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    game::CoinManager& LoadLevel() {
        // Fields are set before the component wakes, as a scene builder does.
        host.BeginBatch();
        engine::GameObject& object = host.CreateObject("coins");
        game::CoinManager& coins = object.AddComponent<game::CoinManager>();
        coins.coinSo = &wallet;
        host.EndBatch();
        return coins;
    }

    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    game::CoinSo wallet;
};

TEST_F(CoinManagerTest, FirstRunStartsWithTwoHundredStoredAtOnce) {
    LoadLevel();
    EXPECT_EQ(wallet.totalNumberOfCoin, 200);
    EXPECT_EQ(store.GetInt("quellmoor_coins"), 200);
}

TEST_F(CoinManagerTest, SpentDownToZeroGivesTwoHundredAgainAtTheNextLoad) {
    store.SetInt("quellmoor_coins", 75);
    LoadLevel();
    EXPECT_EQ(wallet.totalNumberOfCoin, 75);
    wallet.RemoveCoin(75);
    EXPECT_EQ(store.GetInt("quellmoor_coins"), 0);
    LoadLevel();
    EXPECT_EQ(wallet.totalNumberOfCoin, 200);
}

TEST_F(CoinManagerTest, LevelEarningsJoinTheWalletAtTheEndWonOrLost) {
    game::CoinManager& coins = LoadLevel();
    coins.collectedCoin = 50;
    EXPECT_EQ(store.GetInt("quellmoor_coins"), 200) << "not before the level ends";
    coins.GameOverResponse();
    EXPECT_EQ(wallet.totalNumberOfCoin, 250);
    EXPECT_EQ(store.GetInt("quellmoor_coins"), 250);
}

}  // namespace
