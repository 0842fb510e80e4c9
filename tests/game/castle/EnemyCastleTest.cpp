// The enemy castle: its health by levels advanced, the archers it lists from its layout, and
// its layer switch.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/castle/CastleFixture.h"
#include "game/castle/CastlePartTemplate.h"
#include "game/castle/EnemyLayouts.h"
#include "game/weapons/BowWeaponManager.h"

namespace {

using castle_doubles::CastleFixture;

// In each row the expected health is startHealth plus levelsAdvanced / healthDivider in whole
// numbers, cut to maxHealth when that is not 0. Seven levels with a divider of 3 give 2 + 2 = 4;
// 1000 levels with a divider of 5 give 202, or 12 under a cap of 12.
struct HealthCase {
    const char* name;
    int startHealth;
    int healthDivider;
    int levelsAdvanced;
    int stored;  // health stored by an earlier level; 0: none
    int expected;
    int storedAfter;
    int maxHealth = 0;  // the asset's cap; 0: none
};

class EnemyHealthTest : public CastleFixture, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(EnemyHealthTest, GrowsEveryDividerLevelsAndReachesEveryArcher) {
    const HealthCase& c = GetParam();
    enemyPower.startHealth = c.startHealth;
    enemyPower.healthDivider = c.healthDivider;
    // Set only for a real cap, so the other rows run with the asset's own default.
    if (c.maxHealth != 0) {
        enemyPower.maxHealth = c.maxHealth;
    }
    store.SetInt(levels.quellmoor_levelCount, c.levelsAdvanced);
    // A 0 leaves the key unwritten, which is how a first run differs from one with stored health.
    if (c.stored != 0) {
        store.SetInt(enemyPower.currentHealthString, c.stored);
    }
    // The layout, like the stored values above, must be in place before Load, which builds the
    // castle and works out its health.
    enemyLayout = castle_doubles::TwoArcherLayout();
    Load();
    EXPECT_EQ(enemyPower.currentHealth, c.expected);
    EXPECT_EQ(store.GetInt(enemyPower.currentHealthString), c.storedAfter);
    // Stops the test here on a wrong count, since the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(enemy().characterBehaviors.size(), 2u);
    for (const auto& archer : enemy().characterBehaviors) {
        EXPECT_EQ(archer->damageAble->healthInfo, c.expected);
    }
}

// The stored value moves only on a multiple of the divider. At 1000 levels the capped 12 replaces
// the stored 201, while at 153, no multiple of 5, the health is capped to 12 and the store keeps
// its 32.
INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyHealthTest,
    ::testing::Values(HealthCase{"FirstRun", 2, 5, 0, 0, 2, 2},
                      HealthCase{"BetweenMultiplesReadsTheStore", 2, 5, 4, 2, 2, 2},
                      HealthCase{"FiveLevels", 2, 5, 5, 2, 3, 3},
                      HealthCase{"NineLevels", 2, 5, 9, 3, 3, 3},
                      HealthCase{"TenLevels", 2, 5, 10, 3, 4, 4},
                      HealthCase{"SevenOfThreeAfterARestart", 2, 3, 7, 4, 4, 4},
                      HealthCase{"NoCapGrowsForEver", 2, 5, 1000, 201, 202, 202},
                      HealthCase{"BelowTheCapGrowsAsBefore", 2, 5, 10, 3, 4, 4, 12},
                      HealthCase{"CapHoldsTheGrowth", 2, 5, 1000, 201, 12, 12, 12},
                      HealthCase{"CapHoldsAValueStoredWithoutIt", 2, 5, 153, 32, 12, 32, 12},
                      HealthCase{"CapAtTheStart", 2, 5, 7, 2, 2, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class EnemyCastleTest : public CastleFixture {};

TEST_F(EnemyCastleTest, SwitchedOffArcherInAnEmptySlotDoesNotCount) {
    game::LevelLayout layout = castle_doubles::TwoArcherLayout();
    // Leaves the second slot without a model, so a castle built from this layout has one archer
    // and one empty slot.
    layout.enemyCastle.parts[0].slots[1].archerModel.reset();
    enemyLayout = layout;
    Load();
    // Taken before the second castle exists, so the last check reads the layout's castle whatever
    // enemy() returns by then.
    engine::Ref<game::EnemyCastleManager> layoutCastle = enemy();
    // A second castle whose idle archer stands switched off in its slot.
    host.BeginBatch();
    engine::GameObject& castleObject = host.CreateObject("SecondCastle");
    game::EnemyCastleManager& second = castleObject.AddComponent<game::EnemyCastleManager>();
    second.enemyPowerSo = &enemyPower;
    game::CastlePart& storey = game::CastlePartTemplate::Build(
        castleObject.CreateChild("storey"), layout.enemyCastle.parts[0], nullptr);
    second.castleParts.emplace_back(storey);
    engine::GameObject& idle = engine::Instantiate(
        testing_support::TestArcher(game::CharacterType::Enemy), &storey.positions[1]->transform());
    // Switched off while the batch is still open, before the step in which the castle's list is
    // checked. The archer stays a child of the slot, yet the slot must not count as filled.
    idle.SetActive(false);
    host.EndBatch();
    Step();
    EXPECT_FALSE(storey.positions[1]->isFilled);
    EXPECT_EQ(second.characterBehaviors.size(), 0u);
    EXPECT_EQ(layoutCastle->characterBehaviors.size(), 1u)
        << "the layout's castle lists its one archer";
}

TEST_F(EnemyCastleTest, OwnVolleyTakesItsPartsOutOfReach) {
    enemyLayout = castle_doubles::TwoArcherLayout();
    Load();
    game::CastlePart& storey = *enemy().castleParts.at(0);
    enemy().DeActiveLayerMask();
    EXPECT_EQ(storey.dotCollider->gameObject().layer(), 11);
    EXPECT_EQ(storey.castleModel->GetChild(0).gameObject().layer(), 11);
    // The two kinds of object go back to different layers, the dot collider to its named one and
    // the model's child to 0, so a single value for both would fail here.
    enemy().ResetLayerMask();
    EXPECT_EQ(storey.dotCollider->gameObject().layer(), engine::Layers::NameToLayer("DotCollider"));
    EXPECT_EQ(storey.castleModel->GetChild(0).gameObject().layer(), 0);
}

TEST_F(EnemyCastleTest, VolleySkipsTheDeadAimsAndOpensThePlayerToHits) {
    enemyLayout = castle_doubles::TwoArcherLayout();
    Load();
    // Makes the player's archers, which the loop over castle().characterBehaviors below needs.
    StartLevel();
    game::CharacterBehavior& dead = *enemy().characterBehaviors[0];
    game::CharacterBehavior& living = *enemy().characterBehaviors[1];
    // Killed before the volley, so of the two listed archers only the second may show an arrow or
    // become a camera target.
    dead.damageAble->GetDamageMax();
    // Switched on first, so the false at the end can only come from the volley.
    shaker->isShakeCamera = true;
    castle().ChangeLayerMask();  // as the player's own volley left it

    enemy().SpawnArrows();

    EXPECT_TRUE(living.bowWeaponManager->arrow->activeSelf());
    EXPECT_FALSE(dead.bowWeaponManager->arrow->activeSelf()) << "the dead show no arrow";
    // The shooter leaves its usual layer along with its castle's parts, while the player's parts
    // and archers return to theirs.
    EXPECT_EQ(living.gameObject().layer(), engine::Layers::NameToLayer("DeActive"));
    EXPECT_EQ(enemy().castleParts[0]->dotCollider->gameObject().layer(), 11);
    EXPECT_EQ(part(0).dotCollider->gameObject().layer(),
              engine::Layers::NameToLayer("DotCollider"));
    EXPECT_EQ(part(0).castleModel->GetChild(0).gameObject().layer(), 0);
    for (const auto& archer : castle().characterBehaviors) {
        EXPECT_TRUE(archer->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_EQ(archer->gameObject().layer(), engine::Layers::NameToLayer("Character"));
    }
    const auto& registry = *game::GameReferenceManager::Instance;
    // Two archers are listed and one is dead, which leaves a single target for the arrow camera.
    EXPECT_EQ(registry.targetGroupArrow->targets().size(), 1u) << "one entry per living archer";
    EXPECT_TRUE(registry.arrowVirtualCamera->gameObject().activeSelf());
    EXPECT_FALSE(shaker->isShakeCamera);
    // The aim is a turn that takes time, so the angle is read only after 0.12 s and compared with
    // a small tolerance.
    StepSeconds(0.12);
    EXPECT_NEAR(living.dummyParent->localEulerAngles().z, 30.0f, 0.01f) << "aimed by the turn";
}

}  // namespace
