// Volleys of both castles in the game scene: the projectiles fly, stick, hurt the other side's
// archers and go back to their pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CharacterBehavior.h"
#include "game/match/InputTurnManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NormalArrow.h"

namespace {

using Archers = std::vector<engine::Ref<game::CharacterBehavior>>;

constexpr float kAimDegrees = 30.0f;
constexpr float kForce = 17.2f;  // about the distance between the castles at 30 degrees

class GameSceneVolleyTest : public aiming_support::AimingSceneFixture {
protected:
    static int Health(const Archers& archers) {
        int total = 0;
        for (const auto& archer : archers) {
            total += archer->damageAble->isDeath ? 0 : std::max(archer->damageAble->healthInfo, 0);
        }
        return total;
    }

    // Runs the volley until every projectile is back in the pool; checks they stuck first.
    void FlyOut(const std::function<void()>& launch) {
        launch();
        std::vector<engine::Ref<game::NormalArrow>> flying = registry().levelManager->thrownArrows;
        ASSERT_FALSE(flying.empty());
        bool allStuck = false;
        int frames = 0;
        for (; frames < 60 * 10 && !registry().levelManager->thrownArrows.empty(); ++frames) {
            Step();
            allStuck = allStuck || std::all_of(flying.begin(), flying.end(), [](const auto& a) {
                           return a->isStopped || !a->gameObject().activeSelf();
                       });
        }
        EXPECT_TRUE(allStuck) << "every projectile stopped at a contact";
        EXPECT_TRUE(registry().levelManager->thrownArrows.empty()) << "all back after " << frames;
        for (const auto& arrow : flying) {
            EXPECT_FALSE(arrow->gameObject().activeSelf());
        }
    }
};

TEST_F(GameSceneVolleyTest, PlayerVolleyHurtsTheEnemyArchers) {
    const Archers enemies = registry().enemyCastleManager->characterBehaviors;
    const int before = Health(enemies);
    game::PlayerCastleManager& castle = *registry().playerCastleManager;
    FlyOut([&] {
        castle.ChangeRotation(kAimDegrees);
        Step(20);
        castle.LaunchWeapons(kForce);
    });
    EXPECT_LT(Health(enemies), before);
}

TEST_F(GameSceneVolleyTest, EnemyVolleyHurtsThePlayersArchers) {
    const Archers players = registry().playerCastleManager->characterBehaviors;
    const int before = Health(players);
    game::EnemyCastleManager& castle = *registry().enemyCastleManager;
    FlyOut([&] {
        castle.SpawnArrows();
        // Readying the volley starts the enemy's turn, whose own aimed shot would follow a
        // second later with projectiles from the same pool; this test fires the volley itself.
        registry().inputTurnManager->CancelInvoke("ShootEnemyArrows");
        castle.ChangeRotation(kAimDegrees);
        Step(20);
        castle.LaunchWeapons(kForce);
    });
    EXPECT_LT(Health(players), before);
}

// The enemy's own turn aims: an arrow of its volley passes within reach of a player's archer on
// the farthest block the castle can grow, some 60 m from the enemy, where the drawn force
// range of old (at most about 37 m) never came.
TEST_F(GameSceneVolleyTest, AimedEnemyTurnReachesAnArcherOnTheFarthestBlock) {
    game::PlayerCastleManager& castle = *registry().playerCastleManager;
    while (!castle.isCastleNotUpgrade) {
        castle.UpgradeCastleResponse(false);
    }
    Step(60);  // the parts grow to their size
    while (!castle.isPlayerNoIncrement) {
        castle.IncreaseArmy();
    }
    Step(10);
    // The last archer seated stands on the farthest block; the enemy draws its target among
    // the archers listed, so only that one stays listed.
    const engine::Ref<game::CharacterBehavior> target = castle.characterBehaviors.back();
    castle.characterBehaviors = {target};
    game::InputTurnManager& turns = *registry().inputTurnManager;
    turns.aimedForceSpread = turns.lateAimedForceSpread = 0.001f;
    const engine::Vector3 aimedAt = target->transform().position() + engine::Vector3(0, 0.9f, 0);
    ASSERT_LT(aimedAt.x, registry().enemyCastleManager->transform().position().x - 50.0f);

    registry().enemyCastleManager->SpawnArrows();
    ASSERT_TRUE(StepUntil([&] { return !registry().levelManager->thrownArrows.empty(); }, 2.0));
    const engine::Ref<game::NormalArrow> first = registry().levelManager->thrownArrows.front();
    float closest = 1e9f;
    StepUntil(
        [&] {
            if (!first->gameObject().activeSelf() || first->isStopped) {
                return true;
            }
            closest = std::min(closest, glm::length(first->transform().position() - aimedAt));
            return false;
        },
        10.0);
    EXPECT_LT(closest, 1.0f) << "the first enemy archer's arrow passes by its target";
}

}  // namespace
