/*
 * Checks how the three difficulties change the enemy's aim and health, and how the player's choice
 * is stored. The fixture loads the shipped assets and keeps copies of the authored values before a
 * difficulty is applied, since applying one writes into the loaded assets. Tests then apply a row
 * by its index and compare the result with those copies or with another row. Health also depends
 * on the stored level count, so a temporary preference store is installed for the length of each
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/GameAssets.h"
#include "support/TempFolder.h"

namespace {

// Indexes of the rows in the difficulty table, and also the numbers stored as the player's choice.
constexpr int kEasy = 0, kNormal = 1, kHard = 2;

class DifficultyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs works through one installed store for the whole process, so it has to be in place
        // before a test reads or sets a value.
        engine::Prefs::Install(&store);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
        // Copied by value here, while the assets are still as loaded; ApplyDifficulty changes the
        // originals.
        authoredTurns = assets->inputTurnSettings;
        authoredPower = assets->enemyPowerSo;
    }
    // Uninstalled before the members are destroyed, so Prefs does not keep a pointer to a store
    // that is gone.
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // The enemy health at `levelsAdvanced`, as a level of that count computes it. Counts that
    // every row's divider divides, so it is worked out rather than read back.
    int HealthAt(int levelsAdvanced) {
        // The count goes into the store first, because SetCurrentHealth works from what is stored.
        // A difficulty must have been applied before this call for it to show in the result.
        engine::Prefs::SetInt(assets->levelInformationSo.quellmoor_levelCount, levelsAdvanced);
        assets->enemyPowerSo.SetCurrentHealth();
        return assets->enemyPowerSo.currentHealth;
    }

    // Declared before the store, whose database lies in this folder. Members are destroyed in
    // reverse, so the store goes before the folder does.
    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    std::unique_ptr<game::GameAssets> assets;
    game::InputTurnSettings authoredTurns;
    game::EnemyPowerSo authoredPower;
};

// Compares the bytes, which is stricter than ==: 0.0f and -0.0f are equal as numbers but differ
// here.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(DifficultyTest, ShippedTableIsEasyNormalHardUnderItsOwnSettingKey) {
    const game::DifficultySo& table = assets->difficultySo;
    ASSERT_EQ(table.difficulties.size(), 3u);
    EXPECT_EQ(table.IndexOf("easy"), kEasy);
    EXPECT_EQ(table.IndexOf("normal"), kNormal);
    EXPECT_EQ(table.IndexOf("hard"), kHard);
    // The lookup minds capitals and gives no index for a name that is not in the table.
    EXPECT_EQ(table.IndexOf("Hard"), std::nullopt);
    EXPECT_EQ(table.settingKey, "quellmoor_setting_difficulty");
}

// Normal is the authored game to the bit, also after another difficulty was applied.
TEST_F(DifficultyTest, NormalLeavesEveryAuthoredValueAsItIs) {
    // Hard goes first, so Normal passes only if it starts from the authored values and not from
    // those Hard left behind.
    assets->ApplyDifficulty(kHard);
    assets->ApplyDifficulty(kNormal);
    const game::InputTurnSettings& turns = assets->inputTurnSettings;
    EXPECT_TRUE(SameBits(turns.minAngle, authoredTurns.minAngle));
    EXPECT_TRUE(SameBits(turns.maxAngle, authoredTurns.maxAngle));
    EXPECT_TRUE(SameBits(turns.minThrowForce, authoredTurns.minThrowForce));
    EXPECT_TRUE(SameBits(turns.maxThrowForce, authoredTurns.maxThrowForce));
    EXPECT_TRUE(SameBits(turns.aimedForceSpread, authoredTurns.aimedForceSpread));
    EXPECT_TRUE(SameBits(turns.bowTurnWait, authoredTurns.bowTurnWait));
    const game::EnemyPowerSo& power = assets->enemyPowerSo;
    EXPECT_EQ(power.startHealth, authoredPower.startHealth);
    EXPECT_EQ(power.healthDivider, authoredPower.healthDivider);
    EXPECT_EQ(power.maxHealth, authoredPower.maxHealth);
    EXPECT_EQ(power.currentHealthString, authoredPower.currentHealthString);
}

// Easy spreads the enemy's shots wider and its health grows slower and less far; Hard the
// other way. The ranges stay about the authored middles.
TEST_F(DifficultyTest, EasyIsKinderAndHardHarderThanNormalAtEveryLevel) {
    // Applies a difficulty and returns the widths of its angle and force ranges. The sum of both
    // ends is twice the middle, so an unchanged sum means the range grew or shrank evenly: 30 to
    // 60 widened to 25 to 65 still adds up to 90.
    auto spreads = [this](int difficulty) {
        assets->ApplyDifficulty(difficulty);
        const game::InputTurnSettings& t = assets->inputTurnSettings;
        EXPECT_FLOAT_EQ(t.minAngle + t.maxAngle, authoredTurns.minAngle + authoredTurns.maxAngle);
        EXPECT_FLOAT_EQ(t.minThrowForce + t.maxThrowForce,
                        authoredTurns.minThrowForce + authoredTurns.maxThrowForce);
        return std::pair(t.maxAngle - t.minAngle, t.maxThrowForce - t.minThrowForce);
    };
    const auto easy = spreads(kEasy), normal = spreads(kNormal), hard = spreads(kHard);
    // The two widths are added and equality is allowed, so this holds the direction of the change
    // and not its size.
    EXPECT_GE(easy.first + easy.second, normal.first + normal.second);
    EXPECT_LE(hard.first + hard.second, normal.first + normal.second);
    // The aimed shot's error follows the force's spread, and stays below a whole force.
    auto aimError = [this](int difficulty) {
        assets->ApplyDifficulty(difficulty);
        return assets->inputTurnSettings.aimedForceSpread;
    };
    // With an authored error of 0 there would be nothing for a scale to widen or narrow, and the
    // strict comparisons below could not hold.
    ASSERT_GT(authoredTurns.aimedForceSpread, 0.0f) << "the enemy aims in the shipped game";
    EXPECT_GT(aimError(kEasy), aimError(kNormal));
    EXPECT_LT(aimError(kHard), aimError(kNormal));
    EXPECT_LT(aimError(kEasy), 1.0f);
    for (int level : {0, 30, 60, 90, 210}) {
        assets->ApplyDifficulty(kEasy);
        const int easyHealth = HealthAt(level);
        assets->ApplyDifficulty(kNormal);
        const int normalHealth = HealthAt(level);
        assets->ApplyDifficulty(kHard);
        const int hardHealth = HealthAt(level);
        // Equal health is allowed at each of these levels; the strict difference is asked for only
        // at level 210 below.
        EXPECT_LE(easyHealth, normalHealth) << "level " << level;
        EXPECT_GE(hardHealth, normalHealth) << "level " << level;
        EXPECT_GE(easyHealth, 1);
    }
    assets->ApplyDifficulty(kEasy);
    const int easyLate = HealthAt(210);
    assets->ApplyDifficulty(kHard);
    EXPECT_GT(HealthAt(210), easyLate) << "the difficulties differ where the health stops";
}

// The choice is read through the store's guard: nothing stored is Normal, and so is a
// value no row has.
TEST_F(DifficultyTest, StoredChoiceIsNormalWhenAbsentOrForeign) {
    // The default is index 1 and not the first row, so an absent value must not be read as 0.
    const game::DifficultySo& table = assets->difficultySo;
    EXPECT_EQ(table.StoredIndex(), kNormal);
    EXPECT_FALSE(engine::Prefs::HasKey(table.settingKey)) << "reading stores nothing";
    const struct {
        int stored;
        // Stored values 0 to 2 are rows of the table and are kept. 3 is the first past the end,
        // and -1 lies before the start, so both read as Normal.
        int read;
    } cases[] = {{0, kEasy}, {1, kNormal}, {2, kHard}, {3, kNormal}, {-1, kNormal}, {99, kNormal}};
    for (const auto& c : cases) {
        engine::Prefs::SetInt(table.settingKey, c.stored);
        EXPECT_EQ(table.StoredIndex(), c.read) << "stored " << c.stored;
    }
    table.StoreIndex(kEasy);
    EXPECT_EQ(table.StoredIndex(), kEasy);
}

}  // namespace
