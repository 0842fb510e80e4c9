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

constexpr float kFarAimDegrees = 47.0f;  // clears the player's nearer blocks on the way

class AimedEnemyVolleyTest : public GameSceneVolleyTest {
protected:
    // Grows the player's castle to its last block and keeps listed only the archer seated
    // last, on the farthest block, some 60 m from the enemy, where the drawn force range of
    // old (at most about 37 m) never came: the enemy draws its targets among the listed.
    engine::Ref<game::CharacterBehavior> KeepOnlyTheFarthestArcher() {
        game::PlayerCastleManager& castle = *registry().playerCastleManager;
        while (!castle.isCastleNotUpgrade) {
            castle.UpgradeCastleResponse(false);
        }
        Step(60);  // the parts grow to their size
        while (!castle.isPlayerNoIncrement) {
            castle.IncreaseArmy();
        }
        Step(120);  // the new archers grow to their size
        const engine::Ref<game::CharacterBehavior> target = castle.characterBehaviors.back();
        castle.characterBehaviors = {target};
        // The camera leaves a long flight before it lands, and the player's next turn would
        // take the archers out of reach; here the arrows land first.
        registry().inputTurnManager->bowTurnWait = 60.0f;
        registry().inputTurnManager->CancelInvoke("StartBowTurnInvoke");
        // A flat arc to the farthest block meets the nearer blocks first; the angle is drawn
        // from the shared random stream, whose state depends on what ran before in the process.
        registry().inputTurnManager->minAngle = registry().inputTurnManager->maxAngle = kFarAimDegrees;
        return target;
    }

    // The enemy's own turn, from readying to the last arrow's end: for each arrow shot, how
    // near its flight came to `aimedAt` in the plane of the shot (the aim leaves sideways
    // offsets alone), along the line between the steps' positions.
    std::vector<float> EnemyTurnPassing(engine::Vector3 aimedAt) {
        registry().enemyCastleManager->SpawnArrows();
        EXPECT_TRUE(StepUntil([&] { return !registry().levelManager->thrownArrows.empty(); }, 2.0));
        const std::vector<engine::Ref<game::NormalArrow>> shot =
            registry().levelManager->thrownArrows;
        std::vector<float> closest(shot.size(), 1e9f);
        std::vector<engine::Vector2> last(shot.size());
        for (std::size_t i = 0; i < shot.size(); ++i) {
            last[i] = Flat(shot[i]->transform().position());
        }
        StepUntil(
            [&] {
                bool flying = false;
                for (std::size_t i = 0; i < shot.size(); ++i) {
                    if (!shot[i]->gameObject().activeSelf() || shot[i]->isStopped) {
                        continue;
                    }
                    flying = true;
                    const engine::Vector2 now = Flat(shot[i]->transform().position());
                    closest[i] = std::min(closest[i], SegmentDistance(last[i], now, Flat(aimedAt)));
                    last[i] = now;
                }
                return !flying;
            },
            10.0);
        return closest;
    }

    static engine::Vector2 Flat(engine::Vector3 point) { return {point.x, point.y}; }

    static float SegmentDistance(engine::Vector2 from, engine::Vector2 to, engine::Vector2 point) {
        const engine::Vector2 along = to - from;
        const float length = glm::dot(along, along);
        const float share =
            length > 0.0f ? std::clamp(glm::dot(point - from, along) / length, 0.0f, 1.0f) : 0.0f;
        return glm::length(from + along * share - point);
    }
};

// The enemy's own turn aims: an arrow of its volley passes within reach of a player's archer on
// the farthest block the castle can grow.
TEST_F(AimedEnemyVolleyTest, ReachesAnArcherOnTheFarthestBlock) {
    const engine::Ref<game::CharacterBehavior> target = KeepOnlyTheFarthestArcher();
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

// With every enemy archer aiming on its own, each arrow of the volley passes through the far
// archer's body, within a few tenths of a metre of its chest (the steps' rounding over a long
// flight); shot with the first archer's force from their own places, the others pass 2 and 3 m
// over or short.
TEST_F(AimedEnemyVolleyTest, EachAimingArcherReachesItsTarget) {
    const engine::Ref<game::CharacterBehavior> target = KeepOnlyTheFarthestArcher();
    game::InputTurnManager& turns = *registry().inputTurnManager;
    turns.aimedForceSpread = turns.lateAimedForceSpread = 0.001f;
    const int shooters = static_cast<int>(registry().enemyCastleManager->characterBehaviors.size());
    ASSERT_GE(shooters, 3);
    turns.aimedArchers = turns.lateAimedArchers = shooters;

    const std::vector<float> passing =
        EnemyTurnPassing(target->transform().position() + engine::Vector3(0, 0.9f, 0));
    ASSERT_EQ(passing.size(), static_cast<std::size_t>(shooters));
    for (std::size_t i = 0; i < passing.size(); ++i) {
        EXPECT_LT(passing[i], 0.5f) << "archer " << i << "'s arrow";
    }
}

// The enemy ranges in over a level: with the spread gone after the first volley, every arrow
// of the second passes through the far archer's body, where a spread of 60 % would send most
// of them metres wide.
TEST_F(AimedEnemyVolleyTest, RangesInOverTheVolleysOfALevel) {
    const engine::Ref<game::CharacterBehavior> target = KeepOnlyTheFarthestArcher();
    game::InputTurnManager& turns = *registry().inputTurnManager;
    turns.aimedForceSpread = turns.lateAimedForceSpread = 0.6f;
    turns.aimedForceSpreadPerVolley = 0.0f;
    const int shooters = static_cast<int>(registry().enemyCastleManager->characterBehaviors.size());
    turns.aimedArchers = turns.lateAimedArchers = shooters;
    const engine::Vector3 chest = target->transform().position() + engine::Vector3(0, 0.9f, 0);
    target->damageAble->healthInfo = 100;  // a lucky first volley must leave it standing

    const std::vector<float> first = EnemyTurnPassing(chest);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 1.0f) << "the first is wide";
    for (const float passing : EnemyTurnPassing(chest)) {
        EXPECT_LT(passing, 0.5f);
    }
}

}  // namespace
