// The automatic volley: which shooter throws at which enemy archer, the force shots of those
// left without a target or without an arc to theirs, and the ballistic solution, checked in the
// physics world too, with the geometries that have no arc.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/aiming/AutoAimManager.h"
#include "game/aiming/AutoThrowManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/WeaponsFixture.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

using game::AutoAimManager;
using game::CharacterBehavior;
using game::NormalArrow;

// The solver, noting every throw before it solves it.
class WatchedThrows : public game::AutoThrowManager {
public:
    struct Throw {
        engine::Ref<NormalArrow> arrow;
        engine::Ref<engine::Transform> target;
        // Copied when the throw is made, because the arrow's own position changes once it flies.
        engine::Vector3 from{0.0f};
        std::size_t touchedParts = 0;  // length of the preview's list while the volley flies
    };

    // Records first and then hands over to the real solver, so a throw that turns out to have no
    // arc is listed as well. The solver's result is passed on unchanged, because the manager needs
    // it to choose a force shot instead.
    bool SetUpAutoAim(NormalArrow& _normalArrow, engine::Transform& _targetTransform,
                      engine::Ref<engine::Transform> _heightTransform) override {
        // The length of the castles list is read during the volley, as the list is empty again by
        // the time a test can look at it.
        throws.push_back({_normalArrow, _targetTransform, _normalArrow.transform().position(),
                          game::GameReferenceManager::Instance->trajectoryManager->castles.size()});
        return AutoThrowManager::SetUpAutoAim(_normalArrow, _targetTransform, _heightTransform);
    }

    std::vector<Throw> throws;
};

// An enemy castle at x = 20 whose parts, 5 m apart, hold the given numbers of archers.
game::LevelLayout EnemyCastle(const std::vector<int>& archersPerPart) {
    game::LevelLayout layout;
    layout.name = "auto-aim targets";
    layout.enemyCastle.position = {20.0f, 0.0f, 0.0f};
    // Offset of the next part within the castle: {2, 3, 2} gives parts at 0, 5 and 10.
    float partX = 0.0f;
    for (int archers : archersPerPart) {
        game::LayoutCastlePart part;
        part.type = "storey";
        part.position = {partX, 0.0f, 0.0f};
        part.size = {4.0f, 2.0f, 2.0f};
        for (int i = 0; i < archers; ++i) {
            game::LayoutSlot slot;
            // Archers stand 1 m apart from -1.5, so four of them fill -1.5, -0.5, 0.5 and 1.5 on a
            // part 4 m wide. A fifth would be at 2.5.
            slot.position = {-1.5f + static_cast<float>(i), 2.0f, 0.0f};
            slot.archerModel = 0;
            part.slots.push_back(slot);
        }
        layout.enemyCastle.parts.push_back(part);
        partX += 5.0f;
    }
    return layout;
}

// Plays one automatic volley against a castle made for the test. Arrange builds the scene, Touch
// fills the list of parts the preview has hit, and Release nocks the arrows and starts the volley.
// The tests then read the recorded throws, the bows and the camera group. Arrange has to come
// first, as thrower and aim are null until then.
class AutoAimTest : public weapons_doubles::WeaponsFixture {
protected:
    void SetUp() override {}  // each test arranges its own castles first

    // Loads the scene with `layout` as the enemy castle and `shooters` living player archers
    // (of the four the player's castle starts with), then adds the auto-aim object and waits
    // until it has taken the player's archer list.
    void Arrange(const game::LevelLayout& layout, int shooters) {
        enemyLayout = layout;
        // The base set-up that the empty SetUp holds back, run once enemyLayout is in place.
        WeaponsFixture::SetUp();
        StartLevel();
        // Kills from the back, so the first archers keep their indexes. The loop ends because a
        // killed player archer leaves the castle's list at once; with four archers and shooters =
        // 2 it runs twice.
        while (static_cast<int>(castle().characterBehaviors.size()) > shooters) {
            castle().characterBehaviors.back()->damageAble->GetDamageMax();
        }
        engine::GameObject& object = host.CreateObject("AutoAim");
        // The recorder goes on the same object as the manager and before it, so that the manager's
        // throws pass through it.
        thrower = &object.AddComponent<WatchedThrows>();
        aim = &object.AddComponent<AutoAimManager>();
        aim->trajectoryDot = host.CreateObject("TrajectoryDot").transform();
        registry().autoAimManager = *aim;
        // The 0.1 s is a margin past the delay; before that the manager would find no shooters.
        StepSeconds(AutoAimManager::kPlayerCharactersDelaySeconds + 0.1);
    }

    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    // Order and duplicates in this list matter: the volley takes its targets part by part as they
    // stand here.
    std::vector<engine::Ref<game::CastlePart>>& touched() {
        return registry().trajectoryManager->castles;
    }
    // The tests count on a killed enemy archer keeping its place in its part's list, unlike a
    // player archer, so these indexes still fit the layout after a death. A wrong index throws
    // from at() instead of reading past the end.
    CharacterBehavior& enemyArcher(int partIndex, int archerIndex) {
        return *enemy().castleParts.at(partIndex)->characterBehaviors.at(archerIndex);
    }
    void Touch(int enemyPartIndex) { touched().push_back(enemy().castleParts.at(enemyPartIndex)); }

    // Readies the bows as the player's turn does, then releases into the automatic volley.
    void Release() {
        // Every archer needs a nocked arrow first, because a throw leaves from where that arrow
        // is.
        for (const auto& archer : castle().characterBehaviors) {
            archer->bowWeaponManager->SpawnBowArrow(game::ArrowType::PlayerArrow);
        }
        // The whole volley is launched within this call, so the tests can check throws and camera
        // entries without stepping a frame.
        aim->SetUpCastleTargets();
    }

    std::vector<engine::Transform*> ThrownAt() const {
        std::vector<engine::Transform*> targets;
        for (const auto& thrown : thrower->throws) {
            targets.push_back(thrown.target.Get());
        }
        return targets;
    }
    // Entries follow the order of the living shooters, whether an arrow went off on an arc or as a
    // force shot.
    engine::Transform* GroupEntry(std::size_t index) {
        return registry().targetGroupArrow->targets().at(index).target.Get();
    }

    WatchedThrows* thrower = nullptr;
    AutoAimManager* aim = nullptr;
};

TEST_F(AutoAimTest, TakesThePlayerCastlesOwnListASecondAfterItsFirstFrame) {
    Arrange(EnemyCastle({2}), 4);
    // Compares addresses: a copy would hold the same archers now but miss later deaths.
    EXPECT_EQ(&aim->playerCharacters(), &castle().characterBehaviors) << "the list, not a copy";
    // A new object of its own still has an empty stand-in until its second has passed.
    engine::GameObject& object = host.CreateObject("LateAutoAim");
    object.AddComponent<WatchedThrows>();
    AutoAimManager& late = object.AddComponent<AutoAimManager>();
    // Stops 0.1 s short of the delay; the 0.2 s step below then ends 0.1 s past it.
    StepSeconds(AutoAimManager::kPlayerCharactersDelaySeconds - 0.1);
    EXPECT_TRUE(late.playerCharacters().empty());
    EXPECT_NE(&late.playerCharacters(), &castle().characterBehaviors);
    StepSeconds(0.2);
    EXPECT_EQ(&late.playerCharacters(), &castle().characterBehaviors);
}

TEST_F(AutoAimTest, ListOfAPlayerCastleThatIsGoneReadsAsEmpty) {
    Arrange(EnemyCastle({2}), 4);
    ASSERT_EQ(aim->playerCharacters().size(), 4u);
    // The list is a member of the castle and goes with it, so the manager must notice the loss
    // before it hands out a reference. The step lets the destruction take effect.
    host.Destroy(castle().gameObject());
    Step();
    EXPECT_TRUE(aim->playerCharacters().empty()) << "the stand-in, not a list that is gone";
}

TEST_F(AutoAimTest, TwoShootersTakeTheFirstTwoTargetsInTheOrderThePartsWereTouched) {
    // Part 1 is touched before part 0, giving five targets for two shooters. The first two both
    // come from part 1, although part 0 comes earlier in the castle.
    Arrange(EnemyCastle({2, 3, 2}), 2);
    Touch(1);
    Touch(0);
    Release();
    ASSERT_EQ(thrower->throws.size(), 2u);
    EXPECT_EQ(ThrownAt(), (std::vector<engine::Transform*>{&enemyArcher(1, 0).transform(),
                                                           &enemyArcher(1, 1).transform()}));
    EXPECT_EQ(thrower->throws[0].touchedParts, 2u) << "enough targets: no enemy part added";
    EXPECT_TRUE(touched().empty()) << "the preview's list is emptied";
    EXPECT_TRUE(aim->enemyCharacters.empty());
}

TEST_F(AutoAimTest, TooFewTouchedTargetsAddTheOtherEnemyPartsInTheCastlesOrder) {
    // Enemy parts: [2, 2, 2]; the middle one is touched and its first archer is dead.
    Arrange(EnemyCastle({2, 2, 2}), 4);
    // Leaves five living targets for four shooters: one in the touched part and two in each of the
    // others. The second archer of part 2 is the one left over.
    enemyArcher(1, 0).damageAble->GetDamageMax();
    Touch(1);
    Release();
    EXPECT_EQ(ThrownAt(), (std::vector<engine::Transform*>{
                              &enemyArcher(1, 1).transform(), &enemyArcher(0, 0).transform(),
                              &enemyArcher(0, 1).transform(), &enemyArcher(2, 0).transform()}))
        << "the touched archer, then part 0 and part 2; the last target gets no arrow";
    // Already 3 at the first throw, so all targets are gathered before any arrow leaves. The
    // touched part is not added a second time.
    EXPECT_EQ(thrower->throws[0].touchedParts, 3u) << "each enemy part listed once";
    EXPECT_TRUE(touched().empty());
}

// Only the second walk, over the parts added for want of targets, skips archers already chosen.
TEST_F(AutoAimTest, PartTouchedTwiceListsItsArchersTwice) {
    // Two archers listed twice make four targets, which is enough for four shooters, so the walk
    // that skips duplicates does not run.
    Arrange(EnemyCastle({2}), 4);
    Touch(0);
    Touch(0);
    Release();
    ASSERT_EQ(thrower->throws.size(), 4u) << "four targets for four shooters";
    const std::vector<engine::Transform*> pair{&enemyArcher(0, 0).transform(),
                                               &enemyArcher(0, 1).transform()};
    EXPECT_EQ(ThrownAt(), (std::vector<engine::Transform*>{pair[0], pair[1], pair[0], pair[1]}));
}

TEST_F(AutoAimTest, EachThrowLeavesItsOwnBowAndFillsItsCameraEntry) {
    Arrange(EnemyCastle({4}), 4);
    // A dead archer that is still listed is no shooter and takes no camera entry.
    CharacterBehavior& dead = *castle().characterBehaviors[1];
    // Sets the flag directly, because GetDamageMax would also take the archer off the castle's
    // list, and the case here is a dead archer still on it.
    dead.damageAble->isDeath = true;
    // Collected in list order, so that living[i] matches throw i and camera entry i.
    std::vector<CharacterBehavior*> living;
    for (const auto& archer : castle().characterBehaviors) {
        if (archer.Get() != &dead) {
            living.push_back(archer.Get());
        }
    }
    Touch(0);
    Release();
    ASSERT_EQ(thrower->throws.size(), 3u);
    ASSERT_EQ(registry().targetGroupArrow->targets().size(), 3u);
    for (std::size_t i = 0; i < living.size(); ++i) {
        const WatchedThrows::Throw& thrown = thrower->throws[i];
        game::BowWeaponManager& bow = *living[i]->bowWeaponManager;
        SCOPED_TRACE(i);
        EXPECT_EQ(thrown.target.Get(), &enemyArcher(0, static_cast<int>(i)).transform());
        EXPECT_LT(glm::length(thrown.from - bow.arrowMeshRenderer->transform().position()), 1e-4f)
            << "launched from the nocked arrow";
        EXPECT_EQ(GroupEntry(i), &thrown.arrow->transform());
        EXPECT_TRUE(thrown.arrow->isLunched && IsListed(*thrown.arrow));
        EXPECT_GT(thrown.arrow->arrowRb->velocity().y, 0.0f) << "thrown up onto its arc";
        EXPECT_FALSE(bow.arrow->activeSelf()) << "the nocked arrow left";
        // normalArrow is set when a bow shoots by force, so an empty one tells an arc throw from
        // the fallback.
        EXPECT_FALSE(bow.normalArrow) << "a thrown arrow is not the bow's own launch";
    }
    EXPECT_TRUE(dead.bowWeaponManager->arrow->activeSelf());
    StepSeconds(CharacterBehavior::kAimSeconds + 0.04);
    // This archer is at index 3 of the castle's list but third among the living, and its angle is
    // 2: the dead archer is left out of the count. The expected angle is wrapped to the form in
    // which Euler angles read back.
    EXPECT_NEAR(living[2]->dummyParent->localEulerAngles().z, engine::math::WrapDegrees(-2.0f),
                1e-3f)
        << "shooter 2 turns its aim to 2 degrees";
}

TEST_F(AutoAimTest, BombCarrierThrowsItsBombAndIsPlainAfterwards) {
    Arrange(EnemyCastle({1}), 1);
    game::BowWeaponManager& bow = *castle().characterBehaviors[0]->bowWeaponManager;
    // Does the nocking itself instead of calling Release, since the bomb has to be put on between
    // the nocking and the volley.
    bow.SpawnBowArrow(game::ArrowType::PlayerArrow);
    bow.ShowPowerUp(game::PowerUpType::Bomb);
    Touch(0);
    aim->SetUpCastleTargets();
    ASSERT_EQ(thrower->throws.size(), 1u);
    const NormalArrow& arrow = *thrower->throws[0].arrow;
    EXPECT_TRUE(arrow.isPowerUp && arrow.isBomb);
    EXPECT_TRUE(arrow.bomb->activeSelf());
    EXPECT_GT(arrow.arrowRb->velocity().y, 0.0f) << "on the computed arc";
    EXPECT_FALSE(bow.isPowerUp);
    EXPECT_FALSE(bow.bombMesh->activeSelf());
}

TEST_F(AutoAimTest, ShooterWithNoArcToItsTargetShootsAsOneWithoutATarget) {
    Arrange(EnemyCastle({2}), 2);
    // Sunk below the field: no apex over its own bow comes down onto the target.
    CharacterBehavior& sunk = *castle().characterBehaviors[0];
    sunk.transform().SetPosition(sunk.transform().position() - engine::Vector3(0.0f, 8.0f, 0.0f));
    // Differs from the 40 maximum, so the launch force checked below can be traced to this value
    // and not to the clamp.
    registry().inputSystemManager->lastShootForce = 25.0f;
    Touch(0);
    Release();
    // Two entries although one throw fails, as the recorder notes a throw before it is solved.
    ASSERT_EQ(thrower->throws.size(), 2u) << "each shooter was offered its target";
    game::BowWeaponManager& sunkBow = *sunk.bowWeaponManager;
    ASSERT_TRUE(sunkBow.normalArrow) << "a force launch of its own bow";
    EXPECT_FLOAT_EQ(sunkBow.normalArrow->launchForce, 25.0f);
    // The fallback arrow fills the camera entry of its own shooter, so the entry of the second
    // shooter does not move up.
    EXPECT_EQ(GroupEntry(0), &sunkBow.normalArrow->transform());
    EXPECT_TRUE(IsListed(*sunkBow.normalArrow));
    const WatchedThrows::Throw& thrown = thrower->throws[1];
    EXPECT_FALSE(castle().characterBehaviors[1]->bowWeaponManager->normalArrow);
    EXPECT_EQ(GroupEntry(1), &thrown.arrow->transform());
    EXPECT_GT(thrown.arrow->arrowRb->velocity().y, 0.0f) << "the other one is on its arc";
    // A failed solution that reached a body would show up here as an infinite or not-a-number
    // velocity.
    for (NormalArrow* arrow : {sunkBow.normalArrow.Get(), thrown.arrow.Get()}) {
        const engine::Vector3 velocity = arrow->arrowRb->velocity();
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) &&
                    std::isfinite(velocity.z));
    }
}

// One volley with fewer living targets than shooters. Shooters with an index below livingTargets
// throw on an arc; the rest must launch with expectedForce, which is previewForce cut to the
// strongest force allowed.
struct ForceCase {
    const char* name;
    int shooters;
    int livingTargets;   // of the one touched part's two archers
    float previewForce;  // length of the force the preview showed last
    float expectedForce;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoAimForceTest : public AutoAimTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AutoAimForceTest, ShootersWithoutATargetShootTheCurrentForceClamped) {
    const ForceCase& c = GetParam();
    Arrange(EnemyCastle({2}), c.shooters);
    // Kills from the end so that the living archers come first: with livingTargets = 1 archer 1
    // dies, with 0 both do. The castle has no other part to draw targets from.
    for (int i = c.livingTargets; i < 2; ++i) {
        enemyArcher(0, i).damageAble->GetDamageMax();
    }
    registry().inputSystemManager->lastShootForce = c.previewForce;
    Touch(0);
    Release();
    EXPECT_EQ(static_cast<int>(thrower->throws.size()), c.livingTargets);
    for (int i = 0; i < c.shooters; ++i) {
        game::BowWeaponManager& bow = *castle().characterBehaviors[i]->bowWeaponManager;
        SCOPED_TRACE(i);
        if (i < c.livingTargets) {
            EXPECT_FALSE(bow.normalArrow);
            continue;
        }
        ASSERT_TRUE(bow.normalArrow) << "a force launch of its own bow";
        // A preview of 70 comes out as 40, while 25 is below the limit and stays as it is.
        EXPECT_FLOAT_EQ(bow.normalArrow->launchForce, c.expectedForce);
        EXPECT_EQ(GroupEntry(static_cast<std::size_t>(i)), &bow.normalArrow->transform());
    }
    EXPECT_TRUE(touched().empty());
}

// The fixture's trajectory makes 40 the strongest force.
INSTANTIATE_TEST_SUITE_P(AutoAimShots, AutoAimForceTest,
                         ::testing::Values(ForceCase{"ThreeShootersOneTarget", 3, 1, 25.0f, 25.0f},
                                           ForceCase{"StrongerThanTheMaximum", 3, 1, 70.0f, 40.0f},
                                           ForceCase{"NoLivingTarget", 2, 0, 25.0f, 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The solver alone, on projectiles from the pool and plain target points.
class AutoAimSolverTest : public weapons_doubles::WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        // Must be set before the solver's first frame, which reads the gravity once; a later
        // change would not reach its calculation.
        engine::Physics::SetGravity({0.0f, -kGravity, 0.0f});
        thrower = &host.CreateObject("AutoThrow").AddComponent<game::AutoThrowManager>();
        Step();  // its first frame reads the gravity
    }

    NormalArrow& ArrowAt(const engine::Vector3& position) {
        engine::GameObject& object =
            game::UniversalPoolManager::Instance->GetObject(*registry().arrowPoolAble, false);
        // Placed before it is switched on, so that anything run on activation finds the arrow at
        // its launch point.
        object.transform().SetPosition(position);
        object.SetActive(true);
        return *object.GetComponent<NormalArrow>();
    }
    engine::Transform& PointAt(const engine::Vector3& position) {
        engine::GameObject& point = host.CreateObject("target");
        point.transform().SetPosition(position);
        return point.transform();
    }
    // Returns the launch velocity at once, with no frame stepped, so gravity has not changed it
    // yet. The solver's result is dropped here, so the points must have an arc; without one the
    // arrow's earlier velocity would come back.
    engine::Vector3 Throw(const engine::Vector3& from, const engine::Vector3& to) {
        NormalArrow& arrow = ArrowAt(from);
        thrower->SetUpAutoAim(arrow, PointAt(to), {});
        return arrow.arrowRb->velocity();
    }
    game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }

    // Used both for the scene and for the expected values, which keeps the two in agreement.
    static constexpr float kGravity = 9.81f;
    game::AutoThrowManager* thrower = nullptr;
};

TEST_F(AutoAimSolverTest, ApexAboveTheHigherPointAndAFlightTimeWithinFivePercent) {
    const engine::Vector3 from{0.0f, 10.0f, 0.0f};
    const engine::Vector3 to{20.0f, 4.0f, 3.0f};
    const engine::Vector3 velocity = Throw(from, to);
    // The parameter is the greater y of the two points plus 0.1, here 10 + 0.1. It counts from the
    // launch point, so the apex is at y = 20.1.
    EXPECT_FLOAT_EQ(thrower->height, 10.1f);
    EXPECT_NEAR(velocity.y, std::sqrt(2.0f * kGravity * 10.1f), 1e-3f);
    const float timeUp = velocity.y / kGravity;
    EXPECT_NEAR(timeUp, 1.435f, 1e-3f);
    // Down from the apex, 10.1 above the launch point, to the target's height.
    const float fall = from.y + 10.1f - to.y;
    const float exactTime = timeUp + std::sqrt(2.0f * fall / kGravity);
    // The solver aims 2 m beyond the target in x. Dividing those 22 m by the constant horizontal
    // speed gives back the flight time that was drawn.
    const float flightTime = (to.x + 2.0f - from.x) / velocity.x;
    EXPECT_GE(flightTime, exactTime * 0.95f - 1e-4f);
    EXPECT_LE(flightTime, exactTime * 1.05f + 1e-4f);
    EXPECT_NEAR(velocity.z * flightTime, to.z - from.z, 1e-3f) << "in the target's plane";
}

TEST_F(AutoAimSolverTest, TargetAboveTheArrowSetsTheApexByTheTarget) {
    Throw({0.0f, 2.0f, 0.0f}, {15.0f, 6.0f, 0.0f});
    // The target's 6 plus 0.1. A parameter taken from the arrow, 2.1, would end the climb at y =
    // 4.1, below the target.
    EXPECT_FLOAT_EQ(thrower->height, 6.1f);
}

TEST_F(AutoAimSolverTest, FlightTimeComesFromTheSeededRandomNumbers) {
    const engine::Vector3 from{0.0f, 5.0f, 0.0f};
    const engine::Vector3 to{18.0f, 3.0f, 0.0f};
    // Seeded right before the throws, so that the first draw after each seeding belongs to a
    // throw.
    engine::Random::InitState(7);
    const engine::Vector3 first = Throw(from, to);
    const engine::Vector3 second = Throw(from, to);
    engine::Random::InitState(7);
    const engine::Vector3 repeated = Throw(from, to);
    EXPECT_EQ(repeated, first) << "the same seed draws the same flight time";
    EXPECT_NE(second.x, first.x) << "each throw has its own draw";
    // The climb follows from gravity and the apex alone; the draw changes how fast the arrow
    // crosses the ground.
    EXPECT_FLOAT_EQ(second.y, first.y) << "the vertical speed does not depend on it";
}

TEST_F(AutoAimSolverTest, UnreachableSolutionKeepsTheVelocity) {
    // Both points so low that the apex parameter is negative: the solution is not a number.
    NormalArrow& arrow = ArrowAt({0.0f, -5.0f, 0.0f});
    engine::Rigidbody& body = *arrow.arrowRb;
    body.SetKinematic(false);
    const engine::Vector3 before{3.0f, 1.0f, 0.0f};
    // A velocity other than zero, so that a body left alone can be told from one that was reset.
    body.SetVelocity(before);
    thrower->SetUpAutoAim(arrow, PointAt({10.0f, -3.0f, 0.0f}), {});
    // The higher point is at -3, so the parameter is -2.9 and the launch speed would be the root
    // of a negative number.
    EXPECT_LT(thrower->height, 0.0f);
    EXPECT_EQ(body.velocity(), before);
    EXPECT_TRUE(body.useGravity() && !body.isKinematic());
}

// One geometry for which no usable velocity exists, with the gravity that the solver is to read.
struct DegenerateCase {
    const char* name;
    engine::Vector3 sceneGravity;  // what the scene holds when the solver starts
    engine::Vector3 from;
    engine::Vector3 to;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the arrow and target helpers of the solver tests, but each case makes its own solver
// under its own gravity.
class AutoAimDegenerateTest : public AutoAimSolverTest,
                              public ::testing::WithParamInterface<DegenerateCase> {};

// Geometries with no arc: the solution's flight time is zero, infinite or not a number. The
// body keeps the velocity it had and the caller is told, so that it can shoot otherwise.
TEST_P(AutoAimDegenerateTest, NoArcLeavesTheBodyAsItWas) {
    const DegenerateCase& c = GetParam();
    engine::Physics::SetGravity(c.sceneGravity);
    // A second solver is needed, as the one from SetUp took its gravity in its first frame. The
    // pointer moves on to the new one; the old one stays on its own object.
    thrower = &host.CreateObject("AutoThrow").AddComponent<game::AutoThrowManager>();
    Step();
    NormalArrow& arrow = ArrowAt(c.from);
    engine::Rigidbody& body = *arrow.arrowRb;
    body.SetKinematic(false);
    const engine::Vector3 before{3.0f, 1.0f, 0.0f};
    body.SetVelocity(before);
    // This false is what sends the manager to the force shot.
    EXPECT_FALSE(thrower->SetUpAutoAim(arrow, PointAt(c.to), {}));
    EXPECT_EQ(body.velocity(), before);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// With the higher point at y = -0.1 the apex parameter is 0. Launched from -0.1 the arrow has no
// climb and no fall, so the flight time is 0. Launched from -1 the target lies 0.9 above the apex,
// and the fall time is the root of a negative number. From -5 to -3 the parameter itself is -2.9.
// Without gravity the times divide by zero.
INSTANTIATE_TEST_SUITE_P(
    AutoAimThrows, AutoAimDegenerateTest,
    ::testing::Values(
        // Both at the height where the apex parameter is 0: no flight time, infinite speed.
        DegenerateCase{"LevelWhereTheApexIsZero",
                       {0.0f, -9.81f, 0.0f},
                       {0.0f, -0.1f, 0.0f},
                       {10.0f, -0.1f, 0.0f}},
        DegenerateCase{"LevelWhereTheApexIsZeroAcrossTheField",
                       {0.0f, -9.81f, 0.0f},
                       {0.0f, -0.1f, 0.0f},
                       {-2.0f, -0.1f, 6.0f}},
        DegenerateCase{"RisingOntoWhereTheApexIsZero",
                       {0.0f, -9.81f, 0.0f},
                       {0.0f, -1.0f, 0.0f},
                       {10.0f, -0.1f, 0.0f}},
        DegenerateCase{"BothBelowWhereTheApexIsZero",
                       {0.0f, -9.81f, 0.0f},
                       {0.0f, -5.0f, 0.0f},
                       {10.0f, -3.0f, 0.0f}},
        DegenerateCase{"NoGravity", {0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {10.0f, 2.0f, 0.0f}},
        DegenerateCase{
            "TargetAtInfinity", {0.0f, -9.81f, 0.0f}, {0.0f, 3.0f, 0.0f}, {kInfinity, 2.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// One throw flown in the physics world. The seed fixes the drawn flight time, so a case lands at
// the same place on every run.
struct FlightCase {
    const char* name;
    engine::Vector3 sceneGravity;  // what the scene holds when the solver starts
    engine::Vector3 from;
    engine::Vector3 to;
    std::uint64_t seed;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

// Compares the solver's formula with the stepped physics, where the arrow really moves, by finding
// the point at which it drops to the target's height.
class AutoAimFlightTest : public AutoAimSolverTest,
                          public ::testing::WithParamInterface<FlightCase> {
protected:
    // Steps the world until the arrow comes down through `height`, and returns where.
    engine::Vector3 CrossingOnTheWayDown(const NormalArrow& arrow, float height) {
        engine::Vector3 last = arrow.transform().position();
        for (int frame = 0; frame < 500; ++frame) {
            Step();
            const engine::Vector3 now = arrow.transform().position();
            // The previous position must be at or above the height, so an arrow launched from
            // below it is not caught on its way up.
            if (now.y < height && last.y >= height && now.y < last.y) {
                // Interpolates between the two frames: from 4.2 down to 3.9 with a height of 4,
                // the crossing is two thirds of the way. The divisor is above zero, since now.y is
                // below the height and last.y is not.
                return glm::mix(last, now, (last.y - height) / (last.y - now.y));
            }
            last = now;
        }
        // ADD_FAILURE records the failure without leaving the function, so a position still has to
        // be returned.
        ADD_FAILURE() << "the arrow never came down through " << height;
        return last;
    }
};

TEST_P(AutoAimFlightTest, ArrowComesDownAtTheTargetsHeightWithinFivePercentOfTheAimPoint) {
    const FlightCase& c = GetParam();
    engine::Physics::SetGravity(c.sceneGravity);
    thrower = &host.CreateObject("AutoThrow").AddComponent<game::AutoThrowManager>();
    Step();
    // Seeded after the step, so that nothing drawn during the solver's first frame can shift the
    // throw's number.
    engine::Random::InitState(c.seed);
    NormalArrow& arrow = ArrowAt(c.from);
    thrower->SetUpAutoAim(arrow, PointAt(c.to), {});
    arrow.LaunchArrow();
    // The tilted case (3, -12, 4) has length 13, so the solver must leave the scene with (0, -13,
    // 0).
    const float strength = glm::length(c.sceneGravity);
    EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0.0f, -strength, 0.0f))
        << "straight down, as strong as at the start";
    const engine::Vector3 crossing = CrossingOnTheWayDown(arrow, c.to.y);
    const engine::Vector3 aimPoint = c.to + engine::Vector3(2.0f, 0.0f, 0.0f);
    const engine::Vector3 offset = aimPoint - c.from;
    // Measured along the ground, because the flight time error scales the horizontal way. For the
    // first case it is 22 m, which allows a miss of 1.54 m.
    const float aimDistance = glm::length(engine::Vector3(offset.x, 0.0f, offset.z));
    // Flight times within 5 % give 1/1.05 to 1/0.95 of the way; the fixed step makes the arrow
    // come down a little early, most on a short fall.
    EXPECT_LT(glm::length(crossing - aimPoint), aimDistance * 0.07f)
        << "came down at " << crossing.x << ", " << crossing.z;
}

// Off the castles' plane, so nothing stands in the way.
INSTANTIATE_TEST_SUITE_P(AutoAimThrows, AutoAimFlightTest,
                         ::testing::Values(FlightCase{"DownOntoALowerTarget",
                                                      {0.0f, -9.81f, 0.0f},
                                                      {0.0f, 8.0f, 10.0f},
                                                      {20.0f, 2.0f, 10.0f},
                                                      1},
                                           FlightCase{"UpOntoAHigherTarget",
                                                      {0.0f, -9.81f, 0.0f},
                                                      {0.0f, 2.0f, 10.0f},
                                                      {16.0f, 6.0f, 12.0f},
                                                      2},
                                           FlightCase{"TiltedSceneGravity",
                                                      {3.0f, -12.0f, 4.0f},
                                                      {0.0f, 6.0f, 10.0f},
                                                      {22.0f, 3.0f, 10.0f},
                                                      3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped game scene wires the auto-aim object.
class AutoAimSceneTest : public testing_support::SceneFixture {
protected:
    // Loads the shipped scene instead of building one, so the tests see the references as the
    // assets set them.
    void SetUp() override {
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step();
    }

    testing_support::ShippedAssets shipped;
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
    engine::PreferenceStore& store = shipped.store;
};

TEST_F(AutoAimSceneTest, RegistryReachesTheAimerWithItsSolverAndTheTrajectoryDot) {
    game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    ASSERT_TRUE(registry.autoAimManager);
    AutoAimManager& aim = *registry.autoAimManager;
    EXPECT_NE(aim.GetComponent<game::AutoThrowManager>(), nullptr);
    // The dot is optional in the registry; the link is compared when there is one.
    if (registry.trajectoryDot) {
        EXPECT_EQ(aim.trajectoryDot.Get(), &registry.trajectoryDot->transform());
    }
    // The cast cuts off any part of a frame, and the two extra frames make up for that and for the
    // first frame, so the delay has surely passed.
    Step(static_cast<int>(AutoAimManager::kPlayerCharactersDelaySeconds / kFrame) + 2);
    EXPECT_EQ(&aim.playerCharacters(), &game::PlayerCastleManager::Instance->characterBehaviors);
}

}  // namespace
