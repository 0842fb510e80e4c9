// The game scene built from the shipped assets, loaded and reloaded headless.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/castle/CastlePart.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/EarnedCoinsCounter.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/services/UniversalPoolAble.h"
#include "game/weapons/DamageAble.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"

namespace {

// Tests on the first fixture start from a game scene that is already loaded and stepped once. They
// act through the singletons and the registry, then step again before reading the result.
// RandomLevelSceneTest leaves the load to the test body, because random mode, the seed and the
// layout list have to be set before the scene builds its level. A restart or a continue goes
// through GameManager::GameOver, and steps must follow before the rebuilt scene is read. Both
// fixtures hold the assets and the preference store outside the scene, so a level advanced before
// GameOver is still advanced after the reload.
class GameSceneTest : public testing_support::SceneFixture {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // scene that did not load.
    void SetUp() override {
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }

    template <class T>
    int CountOf() {
        std::vector<T*> found;
        host.FindObjectsOfType(found, true);
        return static_cast<int>(found.size());
    }

    testing_support::ShippedAssets shipped;
    // Members are initialised in declaration order, so shipped has to stay above the two
    // references that bind into it.
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
    engine::PreferenceStore& store = shipped.store;
};

TEST_F(GameSceneTest, LoadsTheRegistryAndTheFirstLayout) {
    ASSERT_TRUE(game::GameReferenceManager::Instance);
    game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    EXPECT_TRUE(registry.levelManager && registry.inputTurnManager && registry.trajectoryManager);
    EXPECT_TRUE(registry.playerCastleManager == game::PlayerCastleManager::Instance);
    EXPECT_TRUE(registry.castleBuff && registry.healBuff && registry.damageBuff)
        << "the effects an upgrade or a hit takes from the pool";
    EXPECT_EQ(CountOf<game::EnemyCastleManager>(), 1) << "the layout came with its castle";
    EXPECT_EQ(assets->levelInformationSo.currentLevel, 0);
    EXPECT_FALSE(registry.levelManager->isPlayerInput);
    EXPECT_GT(registry.levelManager->standoffVolleys, 0) << "a duel nobody wins still ends";
    EXPECT_EQ(registry.levelManager->standoffVolleys, assets->levelManagerSettings.standoffVolleys);
}

// The shipped HUD gives the wallet's shine what it lights: the coin icon and the backing.
TEST_F(GameSceneTest, TheCoinsEarnedCounterShinesTheShippedWallet) {
    const auto* counter = host.FindObjectOfType<game::EarnedCoinsCounter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->icon && counter->backing);
    EXPECT_EQ(counter->icon->gameObject().name, game::EarnedCoinsCounter::kIconElement);
    EXPECT_EQ(counter->backing->gameObject().name, game::EarnedCoinsCounter::kBackingElement);
    game::GameReferenceManager::Instance->coinManager->IncreaseCoin();
    Step();
    EXPECT_GT(counter->shine(), 0.9f);
}

TEST_F(GameSceneTest, ReloadKeepsTheSurvivorsAndRebuildsTheLevel) {
    // The handles are taken before the reload and tested as booleans after it. A Ref whose object
    // was destroyed is expected to read as false, which is how the survivors are told from the
    // first level driver.
    engine::Ref<game::GameManager> gameManager = game::GameManager::Instance;
    engine::Ref<game::PlayerCastleManager> castle = game::PlayerCastleManager::Instance;
    engine::Ref<game::LevelManager> firstDriver =
        game::GameReferenceManager::Instance->levelManager;
    assets->levelInformationSo.IncreaseLevel();  // Continue after a win
    gameManager->GameOver();
    Step(2);
    EXPECT_TRUE(gameManager && castle);
    EXPECT_FALSE(firstDriver);
    // A survivor standing beside a freshly built second one would give two, so these counts show
    // that the reload left no duplicates.
    EXPECT_EQ(CountOf<game::GameManager>(), 1);
    EXPECT_EQ(CountOf<game::PlayerCastleManager>(), 1);
    EXPECT_EQ(CountOf<game::EnemyCastleManager>(), 1);
    EXPECT_EQ(assets->levelInformationSo.currentLevel, 1) << "the next layout";
    EXPECT_EQ(store.GetInt("quellmoor_levelCount"), 1);
}

TEST_F(GameSceneTest, BothCastlesStandWithTheirArchers) {
    Step(6);  // the player's archers come 0.1 s after the level driver starts
    game::PlayerCastleManager& castle = *game::PlayerCastleManager::Instance;
    // The castle starts with two parts but only four archers, all in the first part's slots. The
    // upgrade test below counts on from these numbers.
    EXPECT_EQ(castle.castleParts.size(), 2u);
    EXPECT_EQ(castle.availableCastleParts.size(), assets->playerCastle.availableCastleParts.size());
    EXPECT_EQ(castle.characterBehaviors.size(), 4u) << "the first part's four slots";
    game::EnemyCastleManager& enemy = *game::GameReferenceManager::Instance->enemyCastleManager;
    EXPECT_EQ(static_cast<int>(enemy.characterBehaviors.size()),
              assets->layouts.front().ArcherCount());
    // An empty list would pass this loop without checking anything, which is why the count is
    // compared with the layout first.
    for (const auto& archer : enemy.characterBehaviors) {
        EXPECT_EQ(archer->damageAble->healthInfo, assets->enemyPowerSo.startHealth);
        EXPECT_GT(archer->transform().position().x, castle.transform().position().x);
    }
}

TEST_F(GameSceneTest, UpgradesGrowTheCastleAndOutliveAReload) {
    Step(6);
    game::PlayerCastleManager& castle = *game::PlayerCastleManager::Instance;
    // One upgrade takes the parts from two to three, and one recruit takes the archers from four
    // to five. The same three and five are expected again after the reload.
    castle.UpgradeCastleResponse(false);
    castle.IncreaseArmy();
    ASSERT_EQ(castle.characterBehaviors.size(), 5u);
    game::GameManager::Instance->GameOver();
    // This waits longer than the two steps of the plain reload test, because the archers come back
    // only some time after the new level driver has started.
    Step(8);
    // The reference was taken before the reload, so the test must stop here if the castle is no
    // longer the same object; the reads below would otherwise go through a dead reference.
    ASSERT_TRUE(game::PlayerCastleManager::Instance == &castle);
    EXPECT_EQ(castle.castleParts.size(), 3u);
    EXPECT_EQ(castle.characterBehaviors.size(), 5u) << "remade in every filled slot";
}

TEST_F(GameSceneTest, CastleUpgradeShowsItsEffectFromThePool) {
    game::PlayerCastleManager& castle = *game::PlayerCastleManager::Instance;
    // Pooled copies are recognised by the name of the registry's effect object, so this search
    // relies on a copy carrying that exact name.
    const std::string effectName =
        game::GameReferenceManager::Instance->castleBuff->gameObject().name;
    // Searches the scene afresh on each call and counts only active members, so copies waiting
    // unused in the pool do not show up.
    const auto shownEffects = [&] {
        std::vector<engine::Transform*> shown;
        std::vector<game::UniversalPoolAble*> pooled;
        host.FindObjectsOfType(pooled);
        for (game::UniversalPoolAble* member : pooled) {
            if (member->gameObject().name == effectName && member->gameObject().activeSelf()) {
                shown.push_back(&member->transform());
            }
        }
        return shown;
    };
    ASSERT_TRUE(shownEffects().empty());
    // Taken before either upgrade, so the final count is this plus two: one part from the silent
    // call and one from the call that shows the effect.
    const std::size_t parts = castle.castleParts.size();

    castle.UpgradeCastleResponse(false);  // the rebuild at a level's start shows nothing
    Step();
    EXPECT_TRUE(shownEffects().empty());

    castle.UpgradeCastleResponse(true);
    Step();
    const std::vector<engine::Transform*> shown = shownEffects();
    ASSERT_EQ(shown.size(), 1u) << "one effect, taken from the pool";
    // The newest part is the last in the list, and its place is read in the same step as the
    // effect's, before the later steps run.
    const engine::Vector3 partAt = castle.castleParts.back()->transform().position();
    EXPECT_NEAR(glm::length(shown[0]->position() - partAt), 0.0f, 1e-4f) << "on the new part";
    Step(15);
    EXPECT_EQ(castle.castleParts.size(), parts + 2);
}

// Random mode on a scene load: the level driver draws twice, and builds the second draw.
class RandomLevelSceneTest : public testing_support::SceneFixture {
protected:
    // The scene is not loaded here. The fixed seed makes the draws repeatable, and the flag must
    // be in the store before a test loads the scene.
    void SetUp() override {
        ASSERT_NE(shipped.assets, nullptr);
        engine::Random::InitState(3);
        store.SetInt(levels().quellmoor_randomLevel, 1);
    }
    game::LevelInformationSo& levels() { return shipped.assets->levelInformationSo; }
    int EnemyArchers() {
        return static_cast<int>(
            game::GameReferenceManager::Instance->enemyCastleManager->characterBehaviors.size());
    }

    testing_support::ShippedAssets shipped;
    engine::PreferenceStore& store = shipped.store;
};

// With two layouts of different armies every draw that can avoid the index before it takes
// the other one: one draw would build the layout not played before, two draws build it again.
TEST_F(RandomLevelSceneTest, LoadBuildsTheSecondOfTwoDraws) {
    levels().levelReferences.resize(2);
    const auto& layouts = shipped.assets->layouts;
    // The archer count is how the test tells which layout was built, so the two must differ.
    ASSERT_NE(layouts[0].ArcherCount(), layouts[1].ArcherCount());
    // Starting from 0, the first draw has to take 1 and the second has to take 0 again. A single
    // draw would end on 1 and fail the checks below.
    levels().currentRandomIndex = 0;
    ASSERT_TRUE(shipped.LoadGameScene(host));
    Step();
    EXPECT_EQ(levels().currentLevel, 0);
    EXPECT_EQ(levels().currentRandomIndex, 0);
    EXPECT_EQ(EnemyArchers(), layouts[0].ArcherCount());
}

TEST_F(RandomLevelSceneTest, RestartDrawsAnew) {
    ASSERT_TRUE(shipped.LoadGameScene(host));
    Step();
    // The set drops repeats. It gathers the first load and six restarts, seven builds in all, and
    // would keep a size of one if the level never changed.
    std::set<int> built{levels().currentLevel};
    for (int restart = 0; restart < 6; ++restart) {
        game::GameManager::Instance->GameOver();  // Restart: the level is not advanced
        Step(2);
        // Ties the castle in the scene to the index drawn, so a new index without a rebuilt castle
        // fails where the armies differ.
        EXPECT_EQ(EnemyArchers(), shipped.assets->layouts[levels().currentLevel].ArcherCount());
        built.insert(levels().currentLevel);
    }
    EXPECT_GE(built.size(), 2u) << "each restart drew a layout of its own";
    EXPECT_EQ(store.GetInt(levels().quellmoor_levelCount), 0);
}

}  // namespace
