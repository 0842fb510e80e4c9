// Archers: aim, hittable or not, death with its rag doll, and the hit marker.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/castle/CastleFixture.h"
#include "game/castle/CharacterAttachedArrow.h"
#include "game/castle/EnemyLayouts.h"
#include "game/castle/RagDollManager.h"
#include "game/weapons/HitFlash.h"

namespace {

using castle_doubles::CastleFixture;
using game::CharacterBehavior;
using game::CharacterType;

// Searches depth first: the root itself is tested, then each child's whole branch in child order,
// so of two equal names the one met first wins. Gives null when nothing below the root, nor the
// root, has the name.
engine::Transform* FindBelowOrNull(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name == name) {
        return &root;
    }
    for (engine::Transform* child : root.children()) {
        if (engine::Transform* found = FindBelowOrNull(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The reference-returning form of FindBelowOrNull. A missing name is recorded as a failure, but
// the root is handed back so the caller still has a valid reference and the test runs on; its
// later checks then measure the root, so read the first failure first.
engine::Transform& FindBelow(engine::Transform& root, std::string_view name) {
    engine::Transform* found = FindBelowOrNull(root, name);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr ? *found : root;
}

// True for an empty list too, so it proves something only where the number of bodies is known; the
// rig test pins it at eleven.
bool AllKinematic(const game::RagDollManager& ragDoll) {
    for (const auto& body : ragDoll.ragDollRigidBodes) {
        if (!body->isKinematic()) {
            return false;
        }
    }
    return true;
}

// Not the opposite of AllKinematic: with some bodies kinematic and some simulated, this is true
// and AllKinematic is false. Tests therefore expect this to be false when they mean that the whole
// rag doll is simulated.
bool AnyKinematic(const game::RagDollManager& ragDoll) {
    for (const auto& body : ragDoll.ragDollRigidBodes) {
        if (body->isKinematic()) {
            return true;
        }
    }
    return false;
}

// Both castles stand with their archers: four of the player's, two of the enemy's.
class ArcherTest : public CastleFixture {
protected:
    // The order matters. The layout must be set before Load, because the scene builder makes an
    // enemy castle only if it finds one, and StartLevel needs the castle that Load made. The two
    // sizes are fatal checks since Archer() takes element 0 of these lists: the player's four come
    // from the one filled part of four slots, the enemy's two from the layout.
    void SetUp() override {
        CastleFixture::SetUp();
        enemyLayout = castle_doubles::TwoArcherLayout();
        Load();
        StartLevel();
        ASSERT_EQ(castle().characterBehaviors.size(), 4u);
        ASSERT_EQ(enemy().characterBehaviors.size(), 2u);
    }
    // The time scale is global to the process, so a test that slowed the game down would slow the
    // next ones as well if it were not put back here.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        CastleFixture::TearDown();
    }
    // Looks up the first archer in the side's list at the moment of the call. A death takes the
    // archer out of that list, so a second call after the kill gives a different archer; tests
    // that kill one fetch the reference, or the rag doll, beforehand.
    CharacterBehavior& Archer(CharacterType side) {
        return side == CharacterType::Enemy ? *enemy().characterBehaviors[0]
                                            : *castle().characterBehaviors[0];
    }
    static float PivotZ(CharacterBehavior& archer) {
        return archer.dummyParent->localEulerAngles().z;
    }
};

// The living state that the death tests start from: bodies kinematic, so that the animated rig
// moves them, and bone colliders off, so that only the archer's own box can be hit.
TEST_F(ArcherTest, RigHasElevenBonesThatFollowItWhileItLives) {
    for (CharacterType side : {CharacterType::Player, CharacterType::Enemy}) {
        const auto& ragDoll = *Archer(side).GetComponent<game::RagDollManager>();
        EXPECT_EQ(ragDoll.ragDollRigidBodes.size(), 11u);
        // Fatal, because the loop below would pass without checking anything if the list were
        // empty.
        ASSERT_EQ(ragDoll.ragDollColliders.size(), 11u);
        EXPECT_TRUE(AllKinematic(ragDoll));
        for (const auto& bone : ragDoll.ragDollColliders) {
            EXPECT_FALSE(bone->enabled());
        }
        EXPECT_EQ(Archer(side).gameObject().tag, side == CharacterType::Enemy ? "Enemy" : "Player");
    }
}

// One aim to try: the angle is the one given to ChangeRotation, the same for both sides, and
// expectedZ shows what each side makes of it.
struct AimCase {
    const char* name;
    CharacterType side;
    float angle;
    float expectedZ;  // the pivot's local z, in [0, 360)
};

class AimTest : public ArcherTest, public ::testing::WithParamInterface<AimCase> {};

// The player's turn is mirrored: 30 becomes -30, which reads as 330, while the enemy's stays 30.
// Each turn is given 0.12 s, a little more than the 0.1 s it takes, so the angles are read at
// rest.
TEST_P(AimTest, PivotTurnsBySideAndKeepsItsOtherAxes) {
    CharacterBehavior& archer = Archer(GetParam().side);
    archer.ChangeRotation(45.0f);  // from somewhere else, so that 0 is a turn back
    StepSeconds(0.12);
    archer.ChangeRotation(GetParam().angle);
    StepSeconds(0.12);
    const engine::Vector3 angles = archer.dummyParent->localEulerAngles();
    // Both sides are shifted by 0.001 so that a hair below zero does not read as a full turn off.
    // A z of 359.9995 becomes 360.0005, wraps to 0.0005 and lies close to the expected 0.001;
    // unshifted it would be compared with 0 and fail.
    EXPECT_NEAR(engine::math::WrapDegrees(angles.z + 0.001f), GetParam().expectedZ + 0.001f, 0.01f);
    // The smaller of the angle and its rest to 360 is the distance from zero on either side, so
    // 359.995 counts as 0.005.
    EXPECT_NEAR(std::min(angles.x, 360.0f - angles.x), 0.0f, 0.01f);
    EXPECT_NEAR(std::min(angles.y, 360.0f - angles.y), 0.0f, 0.01f);
}

// The last argument turns each case's name into the suffix of its test's name, so the names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sides, AimTest,
    ::testing::Values(AimCase{"EnemyUp", CharacterType::Enemy, 30.0f, 30.0f},
                      AimCase{"PlayerUp", CharacterType::Player, 30.0f, 330.0f},
                      AimCase{"EnemyBack", CharacterType::Enemy, 0.0f, 0.0f},
                      AimCase{"PlayerBack", CharacterType::Player, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The rig has two points: dummyTarget swings with the pivot during the turn, and target is put
// where dummyTarget is once the turn has ended. Whoever reads target in between still gets the old
// aim.
TEST_F(ArcherTest, AimTargetMovesWhenTheTurnEndsAndRisesTowardsTheOtherCastle) {
    for (CharacterType side : {CharacterType::Player, CharacterType::Enemy}) {
        CharacterBehavior& archer = Archer(side);
        engine::Transform& target = FindBelow(archer.transform(), "target");
        engine::Transform& swing = FindBelow(archer.transform(), "dummyTarget");
        const engine::Vector3 before = target.position();
        archer.ChangeRotation(30.0f);
        // Two steps of 0.06 s fall on either side of the 0.1 s turn: the first look is in the
        // middle of it, the second at 0.12 s, after its end.
        StepSeconds(0.06);
        EXPECT_EQ(target.position(), before) << "not before the 0.1 s turn is over";
        StepSeconds(0.06);
        EXPECT_NEAR(glm::distance(target.position(), swing.position()), 0.0f, 1e-4f);
        EXPECT_GT(target.position().y, before.y + 0.5f);
        // The player's archers aim along positive x and the enemy's along negative x. Multiplying
        // by this sign lets one comparison demand more than 1 unit towards the other castle on
        // both sides.
        const float towardsEnemy = side == CharacterType::Player ? 1.0f : -1.0f;
        EXPECT_GT((target.position().x - archer.transform().position().x) * towardsEnemy, 1.0f);
    }
}

// Two separate switches make an archer hittable, its box collider and its layer.
// ActiveCharacterCollision ends with both on, while DeActiveArrowCollision changes only the layer,
// so a check of the collider alone does not tell whether arrows meet the archer.
TEST_F(ArcherTest, PlayerArcherIsNotHittableBeforeTheFirstEnemyVolley) {
    CharacterBehavior& player = Archer(CharacterType::Player);
    auto& playerBox = *player.GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(playerBox.enabled());
    EXPECT_TRUE(Archer(CharacterType::Enemy).GetComponent<engine::BoxCollider>()->enabled());
    castle().ActiveCharacterCollision();  // what readying the enemy volley does
    EXPECT_TRUE(playerBox.enabled());
    EXPECT_EQ(player.gameObject().layer(), engine::Layers::NameToLayer("Character"));
    player.DeActiveArrowCollision();
    EXPECT_EQ(player.gameObject().layer(), engine::Layers::NameToLayer("DeActive"));
    EXPECT_TRUE(playerBox.enabled()) << "the collider keeps its state";
}

// What a death on each side is worth: an enemy pays 5 coins and shows one floating text, a
// player's archer gives neither.
struct DeathCase {
    const char* name;
    CharacterType side;
    int coins;
    int floatingTexts;
};

class DeathTest : public ArcherTest, public ::testing::WithParamInterface<DeathCase> {};

// The checks up to the first StepSeconds run with no frame in between, so leaving the list, the
// HUD, the coins, the look and the release of the bodies must all happen inside the damage call
// itself. The rest follows the fall up to the freeze.
TEST_P(DeathTest, LeavesTheArmyTakesTheDeathLookAndFallsThenFreezes) {
    CharacterBehavior& archer = Archer(GetParam().side);
    const bool enemySide = GetParam().side == CharacterType::Enemy;
    // A reference to the live list, not a copy, so the size read after the kill is the castle's
    // current one; the size before has to be saved first.
    auto& army = enemySide ? enemy().characterBehaviors : castle().characterBehaviors;
    const std::size_t before = army.size();
    auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
    engine::Transform& hips = FindBelow(archer.transform(), "rigRoot");
    const float hipsHeight = hips.position().y;

    archer.damageAble->GetDamageMax();

    EXPECT_EQ(army.size(), before - 1);
    EXPECT_TRUE(std::find(army.begin(), army.end(), engine::Ref<CharacterBehavior>(archer)) ==
                army.end());
    const std::vector<int>& shown = enemySide ? hud->enemyCounts : hud->playerCounts;
    // Comparing with a whole one-element list checks two things, the number (1 for the enemy, 3
    // for the player) and that the HUD was told exactly once since the scene was built.
    EXPECT_EQ(shown, std::vector<int>{static_cast<int>(before - 1)});
    EXPECT_EQ(coins->collectedCoin, GetParam().coins);
    EXPECT_EQ(coins->floatingTexts, GetParam().floatingTexts);
    EXPECT_EQ(archer.GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial(),
              testing_support::TestMaterials().deathMaterial);
    EXPECT_EQ(archer.gameObject().layer(), engine::Layers::NameToLayer("DeActive"));
    EXPECT_FALSE(archer.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(archer.GetComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(AnyKinematic(ragDoll));

    // 4.9 s and then 0.2 s more bracket the five seconds after which the rag doll is frozen: still
    // simulated at 4.9 s, kinematic at 5.1 s.
    StepSeconds(4.9);
    EXPECT_FALSE(AnyKinematic(ragDoll)) << "still falling";
    EXPECT_LT(hips.position().y, hipsHeight - 0.3f) << "the body fell";
    StepSeconds(0.2);
    EXPECT_TRUE(AllKinematic(ragDoll));
    const engine::Vector3 frozen = hips.position();
    // One further second shows that the freeze holds: a body still simulated could go on sliding
    // or sinking.
    StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(hips.position(), frozen), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sides, DeathTest,
                         ::testing::Values(DeathCase{"Enemy", CharacterType::Enemy, 5, 1},
                                           DeathCase{"Player", CharacterType::Player, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The five seconds count in game time. At half speed 9.9 s of frames are 4.95 s, just short of the
// freeze, and 10.1 s are 5.05 s, just past it.
TEST_F(ArcherTest, RagDollStopsAfterFiveSecondsOfScaledTime) {
    auto& ragDoll = *Archer(CharacterType::Enemy).GetComponent<game::RagDollManager>();
    engine::Time::SetTimeScale(0.5f);
    Archer(CharacterType::Enemy).damageAble->GetDamageMax();
    StepSeconds(9.9);
    EXPECT_FALSE(AnyKinematic(ragDoll)) << "9.9 s at half speed are under 5 s of game time";
    StepSeconds(0.2);
    EXPECT_TRUE(AllKinematic(ragDoll));
}

// The marker is a pooled effect, so it is counted among the pool's members in the scene. The first
// one is still there at the second count, which is why the expected number stays 1 and does not
// drop to 0.
TEST_F(ArcherTest, HitMarkerShowsOnlyOnALivingArcher) {
    CharacterBehavior& archer = Archer(CharacterType::Enemy);
    auto& marker = *archer.GetComponent<game::CharacterAttachedArrow>();
    marker.AddDummyArrow(archer.transform());
    ASSERT_EQ(ActiveCount(damageBuff), 1);
    archer.damageAble->GetDamageMax();
    marker.AddDummyArrow(archer.transform());
    EXPECT_EQ(ActiveCount(damageBuff), 1) << "no marker on the dead";
}

// A hit lights the archer's body up at once and fades it back within a fifth of a second;
// a dead archer does not flash.
TEST_F(ArcherTest, AHitFlashesTheArcherAndTheFlashFades) {
    CharacterBehavior& archer = Archer(CharacterType::Enemy);
    const auto& body = *archer.GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(body.flash, 0.0f);
    archer.GetComponent<game::CharacterAttachedArrow>()->AddDummyArrow(archer.transform());
    EXPECT_FLOAT_EQ(body.flash, 1.0f);
    // One frame is enough to show that the fade has begun but is gradual: below full, yet above
    // half.
    Step();
    EXPECT_GT(body.flash, 0.5f);
    EXPECT_LT(body.flash, 1.0f);
    StepSeconds(game::HitFlash::kSeconds);
    EXPECT_EQ(body.flash, 0.0f);
    // The flash has to be back at 0 before the kill, or the last check could not tell a new flash
    // from the rest of the old one.
    archer.damageAble->GetDamageMax();
    archer.GetComponent<game::CharacterAttachedArrow>()->AddDummyArrow(archer.transform());
    EXPECT_EQ(body.flash, 0.0f) << "the dead do not flash";
}

// Counts the joints of this rag doll alone, so that it can be compared with the world's total to
// show that no other rag doll has any formed.
int FormedJoints(const game::RagDollManager& ragDoll) {
    int formed = 0;
    for (const auto& joint : ragDoll.ragDollJoints) {
        formed += joint->isFormed() ? 1 : 0;
    }
    return formed;
}

// Goes by active and enabled, not by kinematic: the living archers' bodies are kinematic and also
// out of the world, and after the freeze both hold again.
int BodiesInTheWorld(const game::RagDollManager& ragDoll) {
    int inWorld = 0;
    for (const auto& body : ragDoll.ragDollRigidBodes) {
        inWorld += body->isActiveAndEnabled() ? 1 : 0;
    }
    return inWorld;
}

// One waking bone is enough to make this false. Like AllKinematic it is true for an empty list.
bool AllSleeping(const game::RagDollManager& ragDoll) {
    for (const auto& body : ragDoll.ragDollRigidBodes) {
        if (!body->IsSleeping()) {
            return false;
        }
    }
    return true;
}

// While the archers live, their six skeletons cost the physics world nothing: only the fall
// of a dead one brings its bodies and joints in, and its freeze takes them out again.
TEST_F(ArcherTest, OnlyAFallingRagDollIsInThePhysicsWorld) {
    // The world has other bodies besides the bones, so the count is taken as a baseline and only
    // the difference of eleven is checked. Joints need no baseline, as none is formed yet.
    const int bodiesWhileAllLive = world.bodyCount();
    EXPECT_EQ(world.formedJointCount(), 0);
    CharacterBehavior& archer = Archer(CharacterType::Enemy);
    const auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
    // Eleven bones take ten joints: each bone but the root is tied to one other.
    ASSERT_EQ(ragDoll.ragDollJoints.size(), 10u);
    EXPECT_EQ(BodiesInTheWorld(ragDoll), 0);

    archer.damageAble->GetDamageMax();
    StepSeconds(0.1);
    EXPECT_EQ(BodiesInTheWorld(ragDoll), 11);
    EXPECT_EQ(world.bodyCount(), bodiesWhileAllLive + 11);
    EXPECT_EQ(FormedJoints(ragDoll), 10);
    EXPECT_EQ(world.formedJointCount(), 10) << "only the dead one's";

    // Together with the 0.1 s above this makes 5.1 s, past the freeze.
    StepSeconds(5.0);
    EXPECT_TRUE(AllKinematic(ragDoll));
    EXPECT_EQ(BodiesInTheWorld(ragDoll), 0);
    EXPECT_EQ(world.bodyCount(), bodiesWhileAllLive);
    EXPECT_EQ(world.formedJointCount(), 0);
}

// The limbs (head, arms, legs) of one rag doll pass through each other; each meets the trunk
// (pelvis and chest), and the bones of other rag dolls.
TEST_F(ArcherTest, RagDollLimbsIgnoreEachOtherButNotTheTrunk) {
    const auto& ragDoll = *Archer(CharacterType::Player).GetComponent<game::RagDollManager>();
    // The second archer of the same castle, so both rag dolls have the same side and the same bone
    // names and differ only in whose they are.
    const auto& otherRagDoll =
        *castle().characterBehaviors[1]->GetComponent<game::RagDollManager>();
    // The search starts at rigRoot and tests it first, so the name "rigRoot" finds the pelvis
    // itself.
    const auto bone = [](const game::RagDollManager& doll, std::string_view name) {
        return FindBelow(doll.rigRoot->transform(), name)
            .gameObject()
            .GetComponent<engine::Rigidbody>();
    };
    struct Pair {
        const char* first;
        const char* second;
        bool ignored;
    };
    // The last pair is the exception among the limbs: the two bones of one leg are not set to
    // ignore each other. The second check repeats each pair across two rag dolls, where nothing
    // may be ignored, which would fail if the rule went by bone name or layer and not by rag doll.
    for (const Pair& pair :
         {Pair{"upperLeg.L", "upperLeg.R", true}, Pair{"lowerLeg.L", "lowerLeg.R", true},
          Pair{"lowerArm.L", "upperLeg.L", true}, Pair{"lowerArm.L", "lowerArm.R", true},
          Pair{"head", "upperArm.R", true}, Pair{"lowerArm.R", "rigRoot", false},
          Pair{"upperLeg.L", "chest", false}, Pair{"head", "rigRoot", false},
          Pair{"upperLeg.L", "lowerLeg.L", false}}) {
        EXPECT_EQ(bone(ragDoll, pair.first)->IgnoresCollisionWith(*bone(ragDoll, pair.second)),
                  pair.ignored)
            << pair.first << " and " << pair.second;
        EXPECT_FALSE(
            bone(ragDoll, pair.first)->IgnoresCollisionWith(*bone(otherRagDoll, pair.second)))
            << pair.first << " and another rag doll's " << pair.second;
    }
}

// Each bone hangs on to its parent bone through the fall, as laid out in the rig.
TEST_F(ArcherTest, RagDollKeepsItsLimbsJoinedAsItFalls) {
    CharacterBehavior& archer = Archer(CharacterType::Player);
    const auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
    // Distances between joined bones while the archer still stands, at the same index as the joint
    // in ragDollJoints. They are taken before the kill, since the fall may already stretch them.
    std::vector<float> restGaps;
    for (const auto& joint : ragDoll.ragDollJoints) {
        restGaps.push_back(glm::distance(joint->transform().position(),
                                         joint->connectedBody()->transform().position()));
    }
    archer.damageAble->GetDamageMax();
    // Looks at 0.5, 1.0, 1.5 and 2.0 s, so a joint that gives way only for a moment in the middle
    // of the fall has a chance to show, not just one that stays apart.
    for (int check = 0; check < 4; ++check) {
        StepSeconds(0.5);
        for (std::size_t i = 0; i < restGaps.size(); ++i) {
            const auto& joint = *ragDoll.ragDollJoints[i];
            EXPECT_NEAR(glm::distance(joint.transform().position(),
                                      joint.connectedBody()->transform().position()),
                        restGaps[i], 0.05f)
                << joint.gameObject().name << " at " << 0.5 * (check + 1) << " s";
        }
    }
}

// A fallen rag doll at rest sleeps (Bullet's own test never passes: its limbs tremble at their
// joint limits), still simulated; a push wakes it and it falls again.
TEST_F(ArcherTest, FallenRagDollSleepsUntilSomethingPushesIt) {
    // All the steps add up to 4.6 s, which keeps the test inside the five seconds before the
    // freeze; after it the bodies would be kinematic and no push could move them.
    CharacterBehavior& archer = Archer(CharacterType::Enemy);
    const auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
    engine::Transform& hips = FindBelow(archer.transform(), "rigRoot");
    archer.damageAble->GetDamageMax();
    StepSeconds(1.0);
    EXPECT_FALSE(AllSleeping(ragDoll)) << "still falling";
    StepSeconds(3.0);
    ASSERT_TRUE(AllSleeping(ragDoll));
    // Tells sleep from the freeze: the bodies rest, but they are still simulated ones.
    EXPECT_FALSE(AnyKinematic(ragDoll));
    const engine::Vector3 resting = hips.position();
    StepSeconds(0.5);
    // Exact equality on purpose, as a sleeping body does not move at all, not even by a tremble.
    EXPECT_EQ(hips.position(), resting);

    // The push comes from half a unit below the hips, so it throws them upwards, and its radius of
    // 5 takes in the whole body.
    ragDoll.ragDollRigidBodes[0]->AddExplosionForce(400.0f, resting - engine::Vector3(0, 0.5f, 0),
                                                    5.0f, 0.0f, engine::ForceMode::Impulse);
    StepSeconds(0.1);
    EXPECT_FALSE(ragDoll.ragDollRigidBodes[0]->IsSleeping());
    EXPECT_GT(glm::distance(hips.position(), resting), 0.1f);
}

// The rag doll sleeps once it lies still after the fall, trembling limbs and all (a test of
// speeds that the tremble fails kept it awake for most of its five seconds), but never while
// the dead archer is still tipping over from standing, as slowly at first as it trembles later.
TEST_F(ArcherTest, RagDollSleepsSoonAfterItHasFallenAndNotBefore) {
    for (CharacterType side : {CharacterType::Enemy, CharacterType::Player}) {
        CharacterBehavior& archer = Archer(side);
        const auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
        engine::Transform& hips = FindBelow(archer.transform(), "rigRoot");
        const float standingHeight = hips.position().y;
        archer.damageAble->GetDamageMax();
        double seconds = 0.0;
        // Steps frame by frame to find when sleep sets in. The limit of 4.5 s ends the loop before
        // the freeze, so a rag doll that never sleeps leaves with about 4.5 s and fails the check
        // against 3.0, and one asleep at once leaves at 0 s and fails the height check.
        while (!AllSleeping(ragDoll) && seconds < 4.5) {
            Step();
            seconds += kFrame;
        }
        EXPECT_LT(hips.position().y, standingHeight - 0.3f) << "asleep before it fell";
        EXPECT_LT(seconds, 3.0) << "asleep late, or never";
    }
}

// Held still for a while after the death, as when it tips over slowly from standing, the rag
// doll stays awake and falls once let go.
TEST_F(ArcherTest, RagDollHeldStillBeforeItFallsStaysAwake) {
    CharacterBehavior& archer = Archer(CharacterType::Enemy);
    const auto& ragDoll = *archer.GetComponent<game::RagDollManager>();
    engine::Transform& hips = FindBelow(archer.transform(), "rigRoot");
    const float standingHeight = hips.position().y;
    archer.damageAble->GetDamageMax();
    // Clearing both velocities of each bone before each frame leaves gravity only one frame's
    // worth of speed, so the body is almost still but has not fallen. A sleep test that looked at
    // slowness alone would send it to sleep standing up.
    for (int frame = 0; frame < 25; ++frame) {
        for (const auto& bone : ragDoll.ragDollRigidBodes) {
            bone->SetVelocity(engine::Vector3(0.0f));
            bone->SetAngularVelocity(engine::Vector3(0.0f));
        }
        Step();
    }
    EXPECT_FALSE(AllSleeping(ragDoll));
    StepSeconds(2.0);
    EXPECT_LT(hips.position().y, standingHeight - 0.3f) << "it fell";
}

}  // namespace
