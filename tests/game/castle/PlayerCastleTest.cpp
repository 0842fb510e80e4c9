// The player's castle: the Army walk and when it reports that the army cannot grow, Gear steps
// and the change of model, Castle upgrades, the rebuild from the store at start-up, purchases
// made before a level's archers are made, the trajectory start point, and a reload.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/castle/CastleFixture.h"

namespace {

using castle_doubles::CastleFixture;

class PlayerCastleTest : public CastleFixture {};

struct ArmyCase {
    const char* name;
    bool firstPartMarkedFull;  // isNotIncrease authored on the filled part
    bool secondPartMarkedFull;
    int storedArmy;  // Army level stored by an earlier run
    int upgrades;
    int newArchers;       // archers the upgrades made
    bool secondPartFull;  // its isNotIncrease afterwards
    bool cannotGrow;
    int reports;  // PlayerNoIncrementAction raised
};

class ArmyTest : public PlayerCastleTest, public ::testing::WithParamInterface<ArmyCase> {};

TEST_P(ArmyTest, FillsTheFirstEmptySlotAndReportsWhenEveryPartIsMarkedFull) {
    const ArmyCase& c = GetParam();
    castleInfo.castleParts[0].isNotIncrease = c.firstPartMarkedFull;
    castleInfo.castleParts[1].isNotIncrease = c.secondPartMarkedFull;
    castleInfo.availableCastleParts.clear();
    store.SetInt(upgradeSo.armyUpgrade, c.storedArmy);
    Load();
    int reports = 0;
    castle().PlayerNoIncrementAction.Subscribe(this, [&reports] { ++reports; });
    castle().IncreaseArmy();
    if (!c.secondPartMarkedFull && c.storedArmy == 0) {
        EXPECT_TRUE(slot(1, 0).isFilled && slot(1, 0).characterBehavior)
            << "the first upgrade fills the second part's first slot";
        EXPECT_FALSE(slot(1, 1).isFilled);
    }
    for (int i = 1; i < c.upgrades; ++i) {
        castle().IncreaseArmy();
    }
    EXPECT_EQ(static_cast<int>(castle().characterBehaviors.size()), c.newArchers);
    EXPECT_EQ(part(1).isNotIncrease, c.secondPartFull);
    EXPECT_EQ(castle().isPlayerNoIncrement, c.cannotGrow);
    EXPECT_EQ(reports, c.reports);
    castle().PlayerNoIncrementAction.Unsubscribe(this);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ArmyTest,
    ::testing::Values(
        // The first part is full but not marked: filling the last free slot still reports,
        // as no archer could be seated any more.
        ArmyCase{"FreshInstall", false, false, 0, 4, 4, true, true, 1},
        ArmyCase{"FirstPartMarkedFull", true, false, 0, 4, 4, true, true, 1},
        ArmyCase{"EveryPartMarkedFull", true, true, 0, 1, 0, true, true, 1},
        // Every slot filled through the store: the part it filled is marked full as the
        // purchases marked it, and an upgrade seats nobody and says so.
        ArmyCase{"RestartWithEverySlotStored", false, false, 4, 1, 0, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerCastleTest, NewArcherGrowsIntoPlaceWithTemplateHealth) {
    Load();
    castle().IncreaseArmy();
    game::CharacterBehavior& archer = *slot(1, 0).characterBehavior;
    EXPECT_EQ(archer.transform().localScale(), engine::Vector3(0.0f));
    StepSeconds(0.22);
    EXPECT_NEAR(archer.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(archer.damageAble->healthInfo, kModelHealth[0]);
    EXPECT_EQ(castle().characterBehaviors.size(), 1u) << "listed once";
}

TEST_F(PlayerCastleTest, StoredLevelsRebuildTheCastleAtStartUp) {
    store.SetInt(upgradeSo.castleUpgrade, 2);
    store.SetInt(upgradeSo.armyUpgrade, 6);
    Load();
    ASSERT_EQ(castle().castleParts.size(), 4u);
    EXPECT_EQ(castle().availableCastleParts.size(), 1u);
    EXPECT_TRUE(part(2).gameObject().activeSelf() && part(3).gameObject().activeSelf());
    EXPECT_EQ(part(2).transform().localPosition().x, 6.0f) << "built in order";
    EXPECT_EQ(ActiveCount(castleBuff), 0) << "no effect at start-up";
    EXPECT_FALSE(castle().isCastleNotUpgrade);
    // Six stored Army levels: the second part's four slots, then the first two just built.
    EXPECT_EQ(FilledSlots(1), 4);
    EXPECT_EQ(FilledSlots(2), 2);
    EXPECT_TRUE(slot(2, 1).isFilled && !slot(2, 2).isFilled);
    EXPECT_TRUE(castle().characterBehaviors.empty()) << "no archer is made";
    EXPECT_TRUE(part(1).isNotIncrease) << "filled from the store: marked as a purchase marks it";
    EXPECT_FALSE(part(2).isNotIncrease);
    StepSeconds(0.25);
    EXPECT_NEAR(part(3).transform().localScale().y, 1.0f, 1e-5f);
}

TEST_F(PlayerCastleTest, StoredCastleLevelPastTheListBuildsEverything) {
    store.SetInt(upgradeSo.castleUpgrade, 7);
    Load();
    EXPECT_EQ(castle().castleParts.size(), 5u);
    EXPECT_TRUE(castle().availableCastleParts.empty());
    EXPECT_TRUE(castle().isCastleNotUpgrade);
}

struct StoredArmy {
    int bought;
    bool full;  // no slot is left empty
};

class StoredArmyTest : public PlayerCastleTest, public ::testing::WithParamInterface<StoredArmy> {};

TEST_P(StoredArmyTest, ArmyThatFillsEverySlotLeavesNothingToBuy) {
    store.SetInt(upgradeSo.armyUpgrade, GetParam().bought);
    Load();
    EXPECT_EQ(castle().isPlayerNoIncrement, GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredArmyTest,
                         ::testing::Values(StoredArmy{3, false}, StoredArmy{4, true},
                                           StoredArmy{9, true}),
                         [](const auto& info) {
                             return "Bought" + std::to_string(info.param.bought);
                         });

// A stored army replays the purchases without archers: it passes over a part the template
// marks full, as the Army upgrade does, whatever empty slots that part has.
TEST_F(PlayerCastleTest, StoredArmySkipsAPartMarkedFullAsThePurchasesDid) {
    castleInfo.castleParts[1].isNotIncrease = true;
    store.SetInt(upgradeSo.castleUpgrade, 1);
    store.SetInt(upgradeSo.armyUpgrade, 2);
    Load();
    EXPECT_EQ(FilledSlots(1), 0);
    EXPECT_EQ(FilledSlots(2), 2);
    EXPECT_FALSE(castle().isPlayerNoIncrement);
}

TEST_F(PlayerCastleTest, CastleUpgradeBuildsTheNextPartWithItsEffectAndReportsTheLast) {
    Load();
    int updates = 0;
    int lastBuilt = 0;
    castle().UpdatePlayerAmountStatus.Subscribe(this, [&updates] { ++updates; });
    castle().CastleNoIncrementAction.Subscribe(this, [&lastBuilt] { ++lastBuilt; });
    castle().isPlayerNoIncrement = true;
    castle().UpgradeCastleResponse(true);
    EXPECT_EQ(ActiveCount(castleBuff), 1);
    EXPECT_EQ(castle().castleParts.size(), 3u);
    EXPECT_NEAR(part(2).transform().localScale().x, 0.1f, 1e-5f);
    EXPECT_FALSE(castle().isPlayerNoIncrement) << "new slots: the army can grow again";
    EXPECT_EQ(updates, 1);
    castle().UpgradeCastleResponse(true);
    castle().UpgradeCastleResponse(true);
    EXPECT_EQ(lastBuilt, 1);
    EXPECT_TRUE(castle().isCastleNotUpgrade);
    castle().UpgradeCastleResponse(true);
    EXPECT_EQ(castle().castleParts.size(), 5u);
    EXPECT_EQ(updates, 3) << "nothing left to build: no event";
    castle().UpdatePlayerAmountStatus.Unsubscribe(this);
    castle().CastleNoIncrementAction.Unsubscribe(this);
}

TEST_F(PlayerCastleTest, GearStepsHealNowAndAtTheNextLevelStart) {
    Load();
    StartLevel();
    castle().characterBehaviors[3]->damageAble->GetDamageMax();
    castle().UpgradeGearResponse();
    castle().UpgradeGearResponse();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(castle().characterBehaviors[i]->damageAble->healthInfo, kModelHealth[0] + 2);
    }
    EXPECT_EQ(slot(0, 3).characterBehavior->damageAble->healthInfo, 0) << "the dead gain nothing";
    EXPECT_EQ(ActiveCount(healBuff), 6);
    EXPECT_EQ(store.GetInt(characterSo.currentCharUpgrade), 2);
    castle().DestroyCharacters();
    Step();
    StartLevel();
    ASSERT_EQ(castle().characterBehaviors.size(), 4u);
    for (const auto& archer : castle().characterBehaviors) {
        EXPECT_EQ(archer->damageAble->healthInfo, kModelHealth[0] + 2);
    }
}

TEST_F(PlayerCastleTest, EveryThirdGearStepChangesTheModel) {
    Load();
    StartLevel();
    engine::Ref<game::CharacterBehavior> old = slot(0, 0).characterBehavior;
    for (int i = 0; i < 3; ++i) {
        castle().UpgradeGearResponse();
    }
    EXPECT_EQ(characterSo.currentUpgradeLevel, 0);
    EXPECT_EQ(store.GetInt(characterSo.currentChar), 1);
    EXPECT_EQ(store.GetInt(characterSo.currentCharUpgrade), 0);
    ASSERT_EQ(castle().characterBehaviors.size(), 4u);
    game::CharacterBehavior& replaced = *castle().characterBehaviors[0];
    EXPECT_EQ(replaced.gameObject().name, "model1 (player)");
    EXPECT_EQ(replaced.damageAble->healthInfo, kModelHealth[1]) << "template health";
    EXPECT_EQ(replaced.transform().localScale(), engine::Vector3(1.0f)) << "no grow tween";
    EXPECT_TRUE(old) << "gone at the end of the frame";
    Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(slot(1, 0).characterBehavior) << "empty slots make nothing";
}

enum class Purchase { Army, Gear };

struct EarlyPurchaseCase {
    const char* name;
    int gearSteps;  // stored Gear steps since the last change of model
    std::vector<Purchase> purchases;
    const char* model;        // every archer's model afterwards
    std::vector<int> health;  // of the listed archers, in slot order
};

void PrintTo(const EarlyPurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EarlyPurchaseTest : public PlayerCastleTest,
                          public ::testing::WithParamInterface<EarlyPurchaseCase> {};

// The upgrade panel is usable as soon as a level loads, 0.1 s before the filled slots get their
// archers. What a purchase then does must end as the same purchase made after that moment.
TEST_P(EarlyPurchaseTest, PurchaseBeforeTheArchersAreMadeSeatsOneArcherInEachFilledSlot) {
    const EarlyPurchaseCase& c = GetParam();
    store.SetInt(characterSo.currentCharUpgrade, c.gearSteps);
    Load();
    StartLevel();
    castle().DestroyCharacters();
    Reload();  // the next level: the last one's archers are gone
    castle().GenerateCharacters();
    for (Purchase purchase : c.purchases) {
        if (purchase == Purchase::Army) {
            castle().IncreaseArmy();
        } else {
            castle().UpgradeGearResponse();
        }
    }
    StepSeconds(0.12);
    const std::vector<game::CharacterBehavior*> seated = SeatedArchers();
    EXPECT_EQ(ListedArchers(), seated) << "every archer listed once, in slot order";
    std::vector<int> health;
    for (game::CharacterBehavior* archer : seated) {
        health.push_back(archer->damageAble->healthInfo);
        EXPECT_EQ(archer->gameObject().name, c.model);
    }
    EXPECT_EQ(health, c.health);
}

INSTANTIATE_TEST_SUITE_P(
    Window, EarlyPurchaseTest,
    ::testing::Values(
        // The step reaches the archers through the counter when they are made.
        EarlyPurchaseCase{"GearStep", 0, {Purchase::Gear}, "model0 (player)", {4, 4, 4, 4}},
        EarlyPurchaseCase{"ChangeOfModel", 2, {Purchase::Gear}, "model1 (player)", {5, 5, 5, 5}},
        // A new archer has the template's health; the Gear bonus reaches it next level.
        EarlyPurchaseCase{"Army", 1, {Purchase::Army}, "model0 (player)", {4, 4, 4, 4, 3}},
        EarlyPurchaseCase{"ArmyThenGearStep",
                          0,
                          {Purchase::Army, Purchase::Gear},
                          "model0 (player)",
                          {4, 4, 4, 4, 4}},
        EarlyPurchaseCase{"ArmyThenChangeOfModel",
                          2,
                          {Purchase::Army, Purchase::Gear},
                          "model1 (player)",
                          {5, 5, 5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerCastleTest, TrajectoryStartsAboveTheMiddleOfTheParts) {
    Load();
    castle().SetTrajectorySpawnPosition();
    EXPECT_EQ(castle().playerTrajectorySpawnTransform->position(),
              engine::Vector3(3.0f, 4.5f, 0.0f));
}

TEST_F(PlayerCastleTest, ReloadKeepsTheCastleAndRemakesItsArchers) {
    Load();
    castle().IncreaseArmy();
    StartLevel();
    engine::Ref<game::PlayerCastleManager> survivor = game::PlayerCastleManager::Instance;
    engine::Ref<game::CharacterBehavior> oldArcher = castle().characterBehaviors[0];
    castle().DestroyCharacters();
    Reload();
    ASSERT_TRUE(survivor);
    EXPECT_TRUE(game::PlayerCastleManager::Instance == survivor);
    std::vector<game::PlayerCastleManager*> castles;
    host.FindObjectsOfType(castles, true);
    EXPECT_EQ(castles.size(), 1u) << "the copy removed itself";
    EXPECT_TRUE(game::GameReferenceManager::Instance->playerCastleManager == survivor);
    EXPECT_FALSE(oldArcher);
    EXPECT_EQ(FilledSlots(0), 4);
    EXPECT_EQ(FilledSlots(1), 1);
    StartLevel();
    EXPECT_EQ(castle().characterBehaviors.size(), 5u);
    EXPECT_TRUE(slot(1, 0).characterBehavior);
}

}  // namespace
