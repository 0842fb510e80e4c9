// The statistics' figures, their sums and accuracy, and their keys in the preference store:
// what a damaged key reads as and what a save writes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/LogCapture.h"
#include "game/shell/StatisticsInfo.h"
#include "game/shell/StatisticsStore.h"
#include "support/TempFolder.h"

namespace {

using game::StatisticsInfo;
using game::StatisticsStore;

StatisticsInfo Figures(int base) {
    StatisticsInfo figures;
    int next = base;
    for (const game::StatisticsField& field : StatisticsStore::Fields()) {
        figures.*field.figure = next++;
    }
    return figures;
}

TEST(StatisticsInfoTest, AccuracyIsHitsPerHundredArrowsTruncated) {
    struct Case {
        int hits, arrows, percent;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {5, 0, 0},  // no arrow, no accuracy
                                           {62, 100, 62},
                                           {2, 3, 66},
                                           {7, 7, 100},
                                           {INT_MAX, INT_MAX, 100},  // no overflow on the way
                                           {9, 3, 100},              // an edited store
                                           {-4, 10, 0}}) {
        StatisticsInfo figures;
        figures.hits = c.hits;
        figures.arrowsShot = c.arrows;
        EXPECT_EQ(figures.AccuracyPercent(), c.percent) << c.hits << " of " << c.arrows;
    }
}

TEST(StatisticsInfoTest, AddingSumsEveryCountStopsAtTheTopAndKeepsTheBestLevel) {
    StatisticsInfo total = Figures(1);
    total.bestLevel = 12;
    StatisticsInfo level = Figures(100);
    level.bestLevel = 3;
    level.arrowsShot = INT_MAX - 1;
    const StatisticsInfo before = total;
    total.Add(level);
    EXPECT_EQ(total.levelsWon, before.levelsWon + level.levelsWon);
    EXPECT_EQ(total.secondsPlayed, before.secondsPlayed + level.secondsPlayed);
    EXPECT_EQ(total.archersKilled, before.archersKilled + level.archersKilled);
    EXPECT_EQ(total.arrowsShot, INT_MAX) << "saturated, not wrapped round";
    EXPECT_EQ(total.bestLevel, 12) << "a lower level won later is not the best";
    level.bestLevel = 14;
    total.Add(level);
    EXPECT_EQ(total.bestLevel, 14);
    EXPECT_TRUE(StatisticsInfo{}.IsEmpty());
    EXPECT_FALSE(level.IsEmpty());
}

TEST(StatisticsInfoTest, EveryFigureHasItsOwnKeyUnderThePrefix) {
    std::vector<std::string> keys;
    StatisticsInfo seen;
    for (const game::StatisticsField& field : StatisticsStore::Fields()) {
        EXPECT_EQ(field.key.rfind(StatisticsStore::kKeyPrefix, 0), 0u) << field.key;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string(field.key)), 0) << field.key;
        keys.emplace_back(field.key);
        EXPECT_EQ(seen.*field.figure, 0) << field.key << " shares its figure";
        seen.*field.figure = 1;
    }
    // Each figure of the record is one of the table's.
    StatisticsInfo all;
    for (const game::StatisticsField& field : StatisticsStore::Fields()) {
        all.*field.figure = 1;
    }
    StatisticsInfo ones{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(all, ones);
}

class StatisticsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(store_.get()); }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // Stores `literal` (SQL) under `key` behind the store's back, as another tool would.
    void StoreRaw(const std::string& key, const std::string& literal) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + literal + ")";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }
    engine::PreferenceStore& store() { return *store_; }

    testing_support::TempFolder folder_;
    std::filesystem::path file_ = folder_.path() / "prefs.sqlite3";
    std::unique_ptr<engine::PreferenceStore> store_ =
        std::make_unique<engine::PreferenceStore>(file_);
};

TEST_F(StatisticsStoreTest, AFirstRunHasNoFiguresAndWritesNothingForThem) {
    EXPECT_TRUE(StatisticsStore::Load().IsEmpty());
    StatisticsStore::Save(StatisticsInfo{});
    for (const game::StatisticsField& field : StatisticsStore::Fields()) {
        EXPECT_FALSE(store().HasKey(field.key)) << field.key;
    }
}

TEST_F(StatisticsStoreTest, SavedFiguresReadBackInANewStoreOnTheFile) {
    StatisticsStore::AddToStored(Figures(3));
    StatisticsStore::AddToStored(Figures(10));
    StatisticsInfo expected = Figures(3);
    expected.Add(Figures(10));
    store_ = std::make_unique<engine::PreferenceStore>(file_);
    engine::Prefs::Install(store_.get());
    EXPECT_EQ(StatisticsStore::Load(), expected);
}

// A save writes only what the store does not hold already: the figures that did not change
// stay as they lie, and one that another tool spoiled is written whole again.
TEST_F(StatisticsStoreTest, ASaveLeavesAloneWhatIsThereAndMendsADamagedKey) {
    StatisticsInfo figures;
    figures.volleys = 4;
    StatisticsStore::Save(figures);
    EXPECT_TRUE(store().HasKey("quellmoor_stat_volleys"));
    EXPECT_FALSE(store().HasKey("quellmoor_stat_hits")) << "0 needs no key";
    ASSERT_NO_FATAL_FAILURE(StoreRaw("quellmoor_stat_hits", "'many'"));
    std::vector<std::string> errors;
    {
        game::LogCapture capture(errors);
        StatisticsStore::AddToStored(StatisticsInfo{});
    }
    const engine::StoredValue hits = store().Lookup("quellmoor_stat_hits");
    EXPECT_EQ(hits.type, engine::StoredValue::Type::Integer);
    EXPECT_EQ(hits.integer, 0);
    EXPECT_EQ(store().GetInt("quellmoor_stat_volleys"), 4);
    EXPECT_EQ(errors.size(), 1u);
}

// Whatever lies under a key that is not a count reads as 0, told in one line naming the key;
// the other figures are read as stored.
TEST_F(StatisticsStoreTest, ADamagedFigureReadsAsNoneWithOneLineNamingItsKey) {
    for (const std::string literal : {"-7", "'lots'", "2.5", "x'00ff'"}) {
        StatisticsStore::Save(Figures(1));
        ASSERT_NO_FATAL_FAILURE(StoreRaw("quellmoor_stat_archersKilled", literal));
        std::vector<std::string> errors;
        StatisticsInfo read;
        {
            game::LogCapture capture(errors);
            read = StatisticsStore::Load();
        }
        StatisticsInfo expected = Figures(1);
        expected.archersKilled = 0;
        EXPECT_EQ(read, expected) << literal;
        ASSERT_EQ(errors.size(), 1u) << literal;
        EXPECT_NE(errors[0].find("\"quellmoor_stat_archersKilled\""), std::string::npos)
            << errors[0];
        engine::Prefs::Install(store_.get());  // a new run tells it again
    }
}

}  // namespace
