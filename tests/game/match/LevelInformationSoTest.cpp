/*
 * Checks how a LevelInformationSo picks the layout to play and what it leaves in the preference
 * store. The tests set fields or stored values, call GetCurrentLevel as a scene load does and
 * IncreaseLevel as a win does, then compare the index with the fields and the store. Layouts come
 * in list order until a win passes the last one; from then on a stored flag keeps the choice
 * random. The settings go through engine::Prefs, so the store has to be installed before the first
 * call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/match/LevelInformationSo.h"
#include "support/DebugLogCapture.h"
#include "support/TempFolder.h"

namespace {

using game::LevelInformationSo;

class LevelInformationSoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(&store);
        engine::Random::InitState(7);
        levels.quellmoor_level = "quellmoor_level";
        levels.quellmoor_randomLevel = "quellmoor_randomLevel";
        levels.quellmoor_levelCount = "quellmoor_levelCount";
        levels.levelReferences.resize(3);
    }
    // Prefs holds a bare pointer to the fixture's store, so it is cleared here, before the members
    // are destroyed.
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // What a win followed by Continue and the next scene load do.
    int WinAndReload() {
        levels.IncreaseLevel();
        levels.GetCurrentLevel();
        return levels.GetCurrentLevel();
    }

    // The database file lies inside the folder, so the folder is declared first: it exists before
    // the store opens and outlives it.
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    LevelInformationSo levels;
};

TEST_F(LevelInformationSoTest, FirstStartPlaysTheFirstLayoutInListedMode) {
    EXPECT_EQ(levels.GetCurrentLevel(), 0);
    EXPECT_FALSE(levels.isChooseRandomLevel);
    EXPECT_EQ(levels.levelCount, 0);
}

TEST_F(LevelInformationSoTest, ListedLayoutsThenRandomForGoodAtTheThirdContinue) {
    levels.GetCurrentLevel();
    EXPECT_EQ(WinAndReload(), 1);
    EXPECT_EQ(WinAndReload(), 2);
    // The third win moves the index from 2 to 3, one past the three layouts, which switches random
    // mode on and stores both values.
    const int third = WinAndReload();
    EXPECT_EQ(store.GetInt("quellmoor_level"), 3);
    EXPECT_EQ(store.GetInt("quellmoor_randomLevel"), 1);
    EXPECT_EQ(store.GetInt("quellmoor_levelCount"), 3);
    EXPECT_TRUE(levels.isChooseRandomLevel);
    EXPECT_GE(third, 0);
    EXPECT_LT(third, 3);
    EXPECT_EQ(levels.currentRandomIndex, third);
    // Random mode stays on and never repeats the previous draw when it can avoid it.
    for (int i = 0; i < 20; ++i) {
        const int previous = levels.currentRandomIndex;
        levels.IncreaseLevel();
        EXPECT_NE(levels.GetRandomIndex(), previous);
    }
    EXPECT_EQ(store.GetInt("quellmoor_randomLevel"), 1);
}

TEST_F(LevelInformationSoTest, StaySameLevelOnlyCountsLevels) {
    levels.isStaySameLevel = true;
    levels.GetCurrentLevel();
    EXPECT_EQ(WinAndReload(), 0);
    EXPECT_EQ(levels.levelCount, 1);
    EXPECT_EQ(store.GetInt("quellmoor_levelCount"), 1);
    // The index is not merely unchanged: its key is not written at all in this mode.
    EXPECT_FALSE(store.HasKey("quellmoor_level"));
}

TEST_F(LevelInformationSoTest, RandomIndexWithOneLayoutIsAlwaysZero) {
    // With one layout there is no other index to draw, so the repeat has to be allowed.
    levels.levelReferences.resize(1);
    levels.currentRandomIndex = 0;
    EXPECT_EQ(levels.GetRandomIndex(), 0);
    EXPECT_EQ(levels.currentRandomIndex, 0);
}

// The count is stored after every win, and the HUD shows one more than it.
TEST_F(LevelInformationSoTest, LevelCountStopsAtTheTopInsteadOfWrappingRound) {
    // One round: the count put in the store, the count after loading it, and the count stored
    // after one more win. INT_MAX is read as kTop and stays there, while -1 is read as 0 and
    // becomes 1.
    struct Stored {
        int count;
        int read;
        int afterAWin;
    };
    constexpr int kTop = LevelInformationSo::kMaxLevelCount;
    for (const Stored& c : {Stored{kTop - 1, kTop - 1, kTop}, Stored{kTop, kTop, kTop},
                            Stored{INT_MAX, kTop, kTop}, Stored{-1, 0, 1}, Stored{INT_MIN, 0, 1}}) {
        store.SetInt("quellmoor_levelCount", c.count);
        levels.GetCurrentLevel();
        EXPECT_EQ(levels.levelCount, c.read) << c.count;
        levels.IncreaseLevel();
        EXPECT_EQ(store.GetInt("quellmoor_levelCount"), c.afterAWin) << c.count;
    }
    EXPECT_LT(kTop, INT_MAX);
}

TEST_F(LevelInformationSoTest, StoredIndexPastTheListPlaysTheFirstLayout) {
    store.SetInt("quellmoor_level", 9);
    EXPECT_EQ(levels.GetCurrentLevel(), 0);
    EXPECT_EQ(levels.currentLevel, 0);
}

TEST_F(LevelInformationSoTest, InRandomModeTheStoredIndexIsNotRead) {
    store.SetInt("quellmoor_randomLevel", 1);
    store.SetInt("quellmoor_level", 3);  // a random draw of 2, advanced past the list
    testing_support::DebugLogCapture log;
    const int drawn = levels.GetCurrentLevel();
    EXPECT_TRUE(drawn >= 0 && drawn < 3) << drawn;
    EXPECT_FALSE(log.Has("stored preference")) << "nothing to correct";
}

TEST_F(LevelInformationSoTest, RandomModeStartsFromADrawAtOrAboveTheMinimumIndex) {
    levels.levelReferences.resize(5);
    levels.minimumRandomIndex = 3;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        // The previous seed's win stored the random flag, so both the store and the field in
        // memory go back to listed mode.
        store.DeleteAll();
        levels.isChooseRandomLevel = false;
        levels.currentLevel = 4;  // the last layout was won
        levels.IncreaseLevel();
        ASSERT_TRUE(levels.isChooseRandomLevel);
        // Five layouts and a minimum of 3 leave only 3 and 4 to draw.
        EXPECT_GE(levels.currentRandomIndex, 3) << "seed " << seed;
        EXPECT_LT(levels.currentRandomIndex, 5) << "seed " << seed;
    }
}

// With two layouts every draw that can avoid the index before it takes the other one, so the
// number of draws shows in the layout built.
TEST_F(LevelInformationSoTest, SceneLoadDrawsTwiceAndTheSecondAvoidsTheFirst) {
    levels.levelReferences.resize(2);
    store.SetInt("quellmoor_randomLevel", 1);
    for (int previous : {0, 1}) {
        // Starting from 0 the draws must be 1, then 0; starting from 1, they must be 0, then 1. A
        // call that drew twice would come back to the index it started from.
        levels.currentRandomIndex = previous;
        const int first = levels.GetCurrentLevel();
        const int second = levels.GetCurrentLevel();
        EXPECT_NE(first, previous);
        EXPECT_NE(second, first);
        EXPECT_EQ(levels.currentLevel, second);
        EXPECT_EQ(levels.currentRandomIndex, second);
    }
}

}  // namespace
