// The bow bends with the aim's force and the arrow sits nocked on its string while aiming:
// the draw's pose, the string meeting the nock and the limb tips at every draw, the launch
// point kept, and the draw following the player's pull, the enemy's aim and the shot.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/InputTurnManager.h"
#include "game/weapons/BowBend.h"
#include "game/weapons/BowWeaponManager.h"
#include "support/FindBelow.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"

namespace {

using game::BowBend;

// The largest gap allowed where a string piece meets a limb tip or the nock.
constexpr float kMillimetre = 1e-3f;

using testing_support::FindBelow;

// Checks the pose arithmetic alone, without a scene. In a Pose, tip.y and nockZ are measured along
// the arrow and can be compared directly, while tip.x is how far the tip stands from the arrow's
// line.
TEST(BowBendPoseTest, RestsStraightStrungAndBendsFurtherWithTheForce) {
    BowBend::Measures measures;
    measures.limbLength = 0.45f;
    measures.nockZ = -0.1f;
    const BowBend::Pose rest = BowBend::PoseAt(measures, 0.0f);
    EXPECT_NEAR(rest.nockZ, rest.tip.y, 1e-6f) << "at rest the string runs straight";
    // The limb's whole curve is shared equally between its segments, so the joint angle times
    // their number gives the curve back.
    EXPECT_NEAR(rest.jointAngle * BowBend::kLimbSegments, measures.restCurve, 1e-6f);
    // nockZ in the pose is relative to the bow and bowZ is where the bow stands. Their sum must
    // stay at the measured nock for every draw, because the arrow is fixed and the bow is what
    // moves.
    EXPECT_NEAR(rest.bowZ + rest.nockZ, measures.nockZ, 1e-6f) << "the nock on the arrow's end";
    BowBend::Pose before = rest;
    // Each pose is compared with the one before it, so the draws must stay in rising order.
    for (const float draw : {0.25f, 0.5f, 0.75f, 1.0f}) {
        const BowBend::Pose pose = BowBend::PoseAt(measures, draw);
        EXPECT_GT(pose.jointAngle, before.jointAngle) << draw;
        EXPECT_LT(pose.tip.y, before.tip.y) << draw << ": the tips come back towards the archer";
        EXPECT_LT(pose.tip.x, before.tip.x) << draw << ": and closer together";
        EXPECT_GT(pose.bowZ, before.bowZ) << draw << ": the bow goes out along the arrow";
        EXPECT_NEAR(pose.bowZ + pose.nockZ, measures.nockZ, 1e-6f) << draw;
        before = pose;
    }
    const BowBend::Pose full = BowBend::PoseAt(measures, 1.0f);
    EXPECT_NEAR(full.jointAngle * BowBend::kLimbSegments, measures.fullCurve, 1e-6f);
    // The distance from the tips back to the nock is 0 at rest and grows to fullPull at full draw.
    EXPECT_NEAR(full.tip.y - full.nockZ, measures.fullPull, 1e-6f);
    // Exact equality is right here: a clamped draw runs the same calculation on the same input as
    // the limit itself.
    EXPECT_EQ(BowBend::PoseAt(measures, 3.0f).jointAngle, full.jointAngle) << "clamped";
    EXPECT_EQ(BowBend::PoseAt(measures, -1.0f).jointAngle, rest.jointAngle) << "clamped";
}

// One shipped archer of each model: its built bow as BowBend poses it.
class BuiltBowTest : public testing_support::SceneFixture {
protected:
    // Pointers into one instantiated archer, owned by the scene. A piece that was not found stays
    // null, and the test asserts on that before using it.
    struct Bow {
        BowBend* bend;
        engine::Transform* shaft;
        engine::Transform* upperString;
        engine::Transform* lowerString;
        engine::Transform* upperTip;  // the last piece of each limb
        engine::Transform* lowerTip;
    };
    Bow Make(const engine::Prefab& archer) {
        engine::GameObject& root = engine::Instantiate(archer, nullptr);
        Bow bow{};
        bow.bend = root.GetComponentInChildren<BowBend>();
        bow.shaft = FindBelow(root.transform(), "arrowMesh");
        bow.upperString = FindBelow(root.transform(), "upperString");
        bow.lowerString = FindBelow(root.transform(), "lowerString");
        // The limbs are searched among the bow's direct children, so without a bow both tips are
        // left null instead of being looked up.
        engine::Transform* frame = FindBelow(root.transform(), "bow");
        bow.upperTip = frame != nullptr ? LastNamed(*frame, "upperLimb") : nullptr;
        bow.lowerTip = frame != nullptr ? LastNamed(*frame, "lowerLimb") : nullptr;
        return bow;
    }
    // The pieces of a limb are siblings sharing one name, so the last match in child order is the
    // outermost one. Building the limbs in another order would make this return the wrong piece.
    static engine::Transform* LastNamed(const engine::Transform& parent, std::string_view name) {
        engine::Transform* last = nullptr;
        for (engine::Transform* child : parent.children()) {
            if (child->gameObject().name == name) {
                last = child;
            }
        }
        return last;
    }
    // The two ends of a string piece (a unit box stretched along its y), in the world.
    static std::pair<engine::Vector3, engine::Vector3> Ends(const engine::Transform& string) {
        // The upper end comes first. The test relies on both strings being built with that end at
        // the limb tip and the other at the nock.
        return {string.TransformPoint({0.0f, 0.5f, 0.0f}),
                string.TransformPoint({0.0f, -0.5f, 0.0f})};
    }

    testing_support::ShippedAssets shipped;
};

float Distance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(a - b);
}

TEST_F(BuiltBowTest, StringMeetsTheTipsAndTheNockAtEveryDrawAndTheLaunchPointStays) {
    for (const engine::Prefab* archer : shipped.assets->enemyCastle.archers) {
        const Bow bow = Make(*archer);
        ASSERT_NE(bow.bend, nullptr);
        ASSERT_TRUE(bow.shaft && bow.upperString && bow.lowerString && bow.upperTip &&
                    bow.lowerTip);
        // The launch point and the nock are taken before the first SetDraw and then kept fixed, so
        // the checks also fail if drawing the bow moves the arrow.
        const engine::Vector3 launchPoint = bow.shaft->position();
        // The arrow's end: the shaft is a cylinder 2 m tall along its y before scaling.
        const engine::Vector3 nock = bow.shaft->TransformPoint({0.0f, -1.0f, 0.0f});
        // Holds the distance between the two tips at the previous draw. The huge starting value
        // lets the first draw pass.
        float lastTipToNock = 1e9f;
        for (const float draw : {0.0f, 0.5f, 1.0f}) {
            // One bow goes through all three draws in turn, so a SetDraw that added to the earlier
            // pose, where it should replace it, would fail here.
            bow.bend->SetDraw(draw);
            // The tip ends of the last pieces, unit boxes stretched along their y.
            const engine::Vector3 upperTip = bow.upperTip->TransformPoint({0.0f, 0.5f, 0.0f});
            // The lower limb is the mirror image of the upper one, so its free end is at -0.5
            // along y.
            const engine::Vector3 lowerTip = bow.lowerTip->TransformPoint({0.0f, -0.5f, 0.0f});
            const auto [upperA, upperB] = Ends(*bow.upperString);
            const auto [lowerA, lowerB] = Ends(*bow.lowerString);
            EXPECT_LT(Distance(upperA, upperTip), kMillimetre) << draw;
            EXPECT_LT(Distance(upperB, nock), kMillimetre) << draw;
            EXPECT_LT(Distance(lowerA, lowerTip), kMillimetre) << draw;
            EXPECT_LT(Distance(lowerB, nock), kMillimetre) << draw;
            EXPECT_LT(Distance(bow.shaft->position(), launchPoint), 1e-6f) << draw;
            // The tips close in on each other as the limbs bend.
            const float tipToTip = Distance(upperTip, lowerTip);
            EXPECT_LT(tipToTip, lastTipToNock) << draw;
            lastTipToNock = tipToTip;
        }
    }
}

// In the whole scene: the arrows nocked at the turn, the bows drawn by the pull and eased on
// the shot or a cancel, the enemy's drawn to its own force.
class BowDrawSceneTest : public aiming_support::AimingSceneFixture {
protected:
    // Collects the BowBend beside each archer's weapon manager, in army order, so an index into
    // the result matches the same archer in the army. An archer without one gives a null entry.
    static std::vector<BowBend*> Bends(
        const std::vector<engine::Ref<game::CharacterBehavior>>& army) {
        std::vector<BowBend*> bends;
        for (const auto& archer : army) {
            bends.push_back(archer->bowWeaponManager->GetComponent<BowBend>());
        }
        return bends;
    }
    static std::vector<BowBend*> PlayerBends() {
        return Bends(registry().playerCastleManager->characterBehaviors);
    }
    // An empty army counts as not nocked, so a check on an army that was not listed fails instead
    // of passing with nothing looked at.
    static bool AllNocked(const std::vector<engine::Ref<game::CharacterBehavior>>& army) {
        for (const auto& archer : army) {
            if (!archer->bowWeaponManager->arrow->activeSelf()) {
                return false;
            }
        }
        return !army.empty();
    }
    static float MaxForce() { return trajectory().maxForce; }
};

TEST_F(BowDrawSceneTest, PullDrawsTheBowsTheShotEasesThemAndTakesTheNockedArrow) {
    const auto& army = registry().playerCastleManager->characterBehaviors;
    ASSERT_TRUE(AllNocked(army)) << "the turn nocks an arrow on every bow";
    for (const BowBend* bend : PlayerBends()) {
        ASSERT_NE(bend, nullptr);
        EXPECT_EQ(bend->draw(), 0.0f);
    }
    const aiming_support::Vector2 start{900.0f, 420.0f};
    Press(start);
    // The draw is the pull's force divided by the strongest one, so half of MaxForce should give
    // 0.5. The wider tolerance allows for the pull being made from screen positions.
    const aiming_support::Vector2 half = PullEnd(start, 40.0f, MaxForce() * 0.5f);
    MoveTo(start, half);
    for (const BowBend* bend : PlayerBends()) {
        EXPECT_NEAR(bend->draw(), 0.5f, 0.03f);
    }
    // One and a half times the strongest force would be a draw of 1.5, which has to be held at
    // exactly 1.
    const aiming_support::Vector2 past = PullEnd(start, 40.0f, MaxForce() * 1.5f);
    MoveTo(half, past);
    for (const BowBend* bend : PlayerBends()) {
        EXPECT_EQ(bend->draw(), 1.0f) << "a pull past the strongest shot draws fully, no more";
    }
    EXPECT_TRUE(AllNocked(army)) << "still nocked while aiming";
    Release(past);
    // Half a second for the arrows to leave and the bows to ease back.
    Step(30);
    for (std::size_t i = 0; i < army.size(); ++i) {
        EXPECT_FALSE(army[i]->bowWeaponManager->arrow->activeSelf()) << "the arrow left";
        EXPECT_EQ(PlayerBends()[i]->draw(), 0.0f) << "the bow at rest again";
    }
}

TEST_F(BowDrawSceneTest, CancelledAimEasesTheBowsAndKeepsTheArrowsNocked) {
    const aiming_support::Vector2 start{900.0f, 420.0f};
    Press(start);
    // The pull is clearly drawn before it is taken back, so the zero checked below is a return to
    // rest and not a bow that was left alone.
    const aiming_support::Vector2 end = PullEnd(start, 40.0f, MaxForce() * 0.7f);
    MoveTo(start, end);
    MoveTo(end, start);  // back to the press point: a cancel
    Release(start);
    for (const BowBend* bend : PlayerBends()) {
        EXPECT_EQ(bend->draw(), 0.0f);
    }
    // No shot was made, so the arrows must still be there for the next aim.
    EXPECT_TRUE(AllNocked(registry().playerCastleManager->characterBehaviors));
}

TEST_F(BowDrawSceneTest, EnemyBowsDrawToTheEnemysForceUntilItShoots) {
    // The player has to shoot first, because the enemy aims only on its own turn.
    Shoot(45.0f, MaxForce() * 0.8f);
    const auto& enemies = registry().enemyCastleManager->characterBehaviors;
    // The list is read again on each call and tested for emptiness first, so waiting is harmless
    // while the army has no archers. The first bow stands for all of them; the loop below checks
    // the rest.
    const auto enemyDrawn = [&] {
        const auto bends = Bends(enemies);
        return !bends.empty() && bends.front()->draw() > 0.0f;
    };
    ASSERT_TRUE(StepUntil(enemyDrawn, 30.0)) << "the enemy aims";
    const game::InputTurnManager& turns =
        *registry().inputSystemManager->GetComponent<game::InputTurnManager>();
    for (const BowBend* bend : Bends(enemies)) {
        // The enemy's force is read directly and not rebuilt from a pull on the screen, so the
        // tolerance can be far tighter than for the player.
        EXPECT_NEAR(bend->draw(), turns.forceValue / MaxForce(), 1e-5f);
    }
    EXPECT_TRUE(AllNocked(enemies));
    // The draw falling back to zero marks the shot, and only then can the arrows be expected to be
    // gone.
    ASSERT_TRUE(StepUntil([&] { return !enemyDrawn(); }, 5.0)) << "the enemy shoots";
    for (const auto& archer : enemies) {
        EXPECT_FALSE(archer->bowWeaponManager->arrow->activeSelf());
    }
}

}  // namespace
