// Archer slots, castle parts and the player's archer asset.

#include <gtest/gtest.h>

#include "game/castle/CastleFixture.h"

namespace {

using castle_doubles::CastleFixture;

// Each test here starts with the castle already loaded, because SetUp runs Load right after the
// base fixture. A value that loading reads has to be set before that, so tests that preset the
// store or the template cannot use this class.
class CastleSlotTest : public CastleFixture {
protected:
    void SetUp() override {
        CastleFixture::SetUp();
        Load();
    }
    // Returns the prefab at that place in the model list without a range check, so the index must
    // be one that exists there.
    const engine::Prefab& Model(int index) {
        return *characterSo.characters[index].characterObject;
    }
};

TEST_F(CastleSlotTest, EmptySlotMakesNothingAndTakesNoGearStep) {
    game::CastleCharacterPosition& empty = slot(1, 0);
    // Counted before the calls, so an object made under the slot by any of the three shows up as a
    // difference.
    const int children = empty.transform().childCount();
    empty.GenerateAtStart(0, Model(0));
    empty.UpgradePlayer(false, 0, nullptr);
    // The first call is a step that keeps the model, this one a change to model 1; neither may
    // seat an archer in an empty slot.
    empty.UpgradePlayer(true, 1, &Model(1));
    EXPECT_EQ(empty.transform().childCount(), children);
    EXPECT_FALSE(empty.characterBehavior);
    EXPECT_EQ(ActiveCount(healBuff), 0);
}

TEST_F(CastleSlotTest, GearStepWithoutChangeHealsOnlyALivingArcher) {
    StartLevel();
    game::CastleCharacterPosition& living = slot(0, 0);
    game::CastleCharacterPosition& dead = slot(0, 1);
    // Takes the archer's health to 0 before the step, so a heal that ignored death would leave it
    // at 1.
    dead.characterBehavior->damageAble->GetDamageMax();
    living.UpgradePlayer(false, 0, nullptr);
    dead.UpgradePlayer(false, 0, nullptr);
    EXPECT_EQ(living.characterBehavior->damageAble->healthInfo, kModelHealth[0] + 1);
    EXPECT_EQ(dead.characterBehavior->damageAble->healthInfo, 0);
    EXPECT_EQ(ActiveCount(healBuff), 1) << "one heal effect, on the living archer";
}

TEST_F(CastleSlotTest, PartIsFullOnlyWithEverySlotFilled) {
    game::CastlePart& second = part(1);
    for (int i = 0; i < 3; ++i) {
        slot(1, i).ActiveCharacter(0, Model(0));
    }
    // The flag is read after this check has run: three of the four slots are filled, so the part
    // can still grow.
    second.CheckIncreasePossible();
    EXPECT_FALSE(second.isNotIncrease);
    slot(1, 3).ActiveCharacter(0, Model(0));
    second.CheckIncreasePossible();
    EXPECT_TRUE(second.isNotIncrease);
    EXPECT_EQ(second.totalCharacters, 4);
}

TEST_F(CastleSlotTest, LayerSwitchReachesOnlyTheModelsDirectChildren) {
    game::CastlePart& first = part(0);
    first.SetLayerMask(10);
    for (engine::Transform* child : first.castleModel->children()) {
        EXPECT_EQ(child->gameObject().layer(), 10);
    }
    // The model's root keeps layer 0 while its direct children move to 10.
    EXPECT_EQ(first.castleModel->gameObject().layer(), 0);
    EXPECT_EQ(first.dotCollider->gameObject().tag, "Castle");
}

// With three models, a stored 7 loads as 2 and the step stays at 2; a stored -1 loads as 0 and
// steps to 1.
struct ModelIndexCase {
    const char* name;
    int stored;
    int loaded;     // the field after loading
    int read;       // what GetCurrentCharacterIndex returns (and leaves in the field)
    int afterStep;  // the index stored by IncreaseCurrentCharacterIndex
};

class ModelIndexTest : public ::testing::TestWithParam<ModelIndexCase> {
protected:
    void SetUp() override { engine::Prefs::Install(&store); }
    void TearDown() override { engine::Prefs::Install(nullptr); }
    testing_support::TempFolder folder;
    // Declared after the folder because its path comes from it; members are destroyed in reverse
    // order, so the store goes before its folder.
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
};

TEST_P(ModelIndexTest, NeverPassesTheLastModel) {
    game::CharacterSo models;
    models.currentChar = "quellmoor_currentChar";
    models.currentCharUpgrade = "quellmoor_currentCharUpgrade";
    models.characters.resize(3);
    store.SetInt(models.currentChar, GetParam().stored);
    models.SetCurrentCharacterInfo();
    EXPECT_EQ(models.currentCharacterIndex, GetParam().loaded);
    EXPECT_EQ(models.GetCurrentCharacterIndex(), GetParam().read);
    EXPECT_EQ(models.currentCharacterIndex, GetParam().read);
    EXPECT_EQ(store.GetInt(models.currentChar), GetParam().stored)
        << "the correction is not stored";
    // The step starts from the corrected field: for a stored 7 it writes 2, so only now does the
    // store lose the bad index.
    models.IncreaseCurrentCharacterIndex();
    EXPECT_EQ(store.GetInt(models.currentChar), GetParam().afterStep);
}

INSTANTIATE_TEST_SUITE_P(Indices, ModelIndexTest,
                         ::testing::Values(ModelIndexCase{"First", 0, 0, 0, 1},
                                           ModelIndexCase{"Last", 2, 2, 2, 2},
                                           ModelIndexCase{"PastTheEnd", 7, 2, 2, 2},
                                           ModelIndexCase{"Negative", -1, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
