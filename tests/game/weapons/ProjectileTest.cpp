// The bow and the pooled projectile: launch along the aim, flight, sticking, bombs.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/RagDollManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/WeaponsFixture.h"

namespace {

using game::ArrowType;
using game::CharacterBehavior;
using game::NormalArrow;

constexpr float kTolerance = 1e-3f;

void ExpectSameTurn(const engine::Quaternion& actual, const engine::Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kTolerance);
}

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ProjectileTest : public weapons_doubles::WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        StartLevel();
        game::GameReferenceManager::Instance->targetGroupArrow->SetTargets({{}});
    }

    CharacterBehavior& Shooter() { return *castle().characterBehaviors.front(); }

    // Fires the first player archer's bow with its aim pivot turned to `aim` degrees.
    NormalArrow& Fire(ArrowType side, float aim, float force) {
        CharacterBehavior& archer = Shooter();
        archer.dummyParent->SetRotation(engine::math::Euler(0.0f, 0.0f, aim));
        archer.bowWeaponManager->SpawnBowArrow(side);
        archer.bowWeaponManager->LaunchArrow(force, archer, side, 0);
        return *archer.bowWeaponManager->normalArrow;
    }

    // Sends a launched projectile from `from` straight at `to`, without gravity.
    void Redirect(NormalArrow& arrow, const engine::Vector3& from, const engine::Vector3& to) {
        engine::Rigidbody& body = *arrow.arrowRb;
        arrow.transform().SetPositionAndRotation(from, engine::math::LookRotation(to - from));
        body.SetUseGravity(false);
        body.SetVelocity(glm::normalize(to - from) * 20.0f);
    }

    engine::GameObject& Wall(const engine::Vector3& position) {
        engine::GameObject& wall = host.CreateObject("wall");
        wall.transform().SetPosition(position);
        wall.AddComponent<engine::BoxCollider>();
        return wall;
    }
};

struct AimCase {
    const char* name;
    ArrowType side;
    engine::Vector3 euler;
    engine::Vector3 direction;  // forward: along the aim, towards the other castle
};

class LaunchTest : public ProjectileTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(LaunchTest, TurnsAlongTheAimAndFliesAtTheForce) {
    const AimCase& c = GetParam();
    NormalArrow& arrow = Fire(c.side, 30.0f, 20.0f);
    ExpectSameTurn(arrow.transform().rotation(), engine::math::Euler(c.euler));
    ExpectNear(arrow.transform().forward(), c.direction, kTolerance);
    ExpectNear(arrow.arrowRb->velocity(), c.direction * 20.0f, 1e-2f);
    EXPECT_TRUE(arrow.isLunched);
    EXPECT_TRUE(IsListed(arrow));
    EXPECT_EQ(game::GameReferenceManager::Instance->targetGroupArrow->targets()[0].target,
              &arrow.transform());
    EXPECT_FALSE(Shooter().bowWeaponManager->arrow->activeSelf()) << "the nocked arrow left";
}

const float kCos30 = std::cos(glm::radians(30.0f));
INSTANTIATE_TEST_SUITE_P(
    Sides, LaunchTest,
    ::testing::Values(
        AimCase{"Player", ArrowType::PlayerArrow, {30.0f, 90.0f, -90.0f}, {kCos30, -0.5f, 0.0f}},
        AimCase{"Enemy", ArrowType::EnemyArrow, {-30.0f, -90.0f, -90.0f}, {-kCos30, 0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, NoseFollowsTheVelocityAndKeepsItWhenStill) {
    NormalArrow& arrow = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    const engine::Vector3 start{0.0f, 30.0f, 0.0f};
    Redirect(arrow, start, start + engine::Vector3(1.0f, 1.0f, 0.0f));
    arrow.arrowRb->SetUseGravity(true);
    Step(90);  // over the top of the arc: the nose has turned down
    ASSERT_FALSE(arrow.isStopped);
    ASSERT_LT(arrow.arrowRb->velocity().y, 0.0f);
    ExpectNear(arrow.transform().forward(), glm::normalize(arrow.arrowRb->velocity()), 0.05f);
    arrow.arrowRb->SetUseGravity(false);
    // Nearly at rest, drifting sideways: a direction made of noise, which the nose ignores.
    arrow.arrowRb->SetVelocity({0.0f, 0.0f, 3e-6f});
    const engine::Quaternion still = arrow.transform().rotation();
    Step(3);
    ExpectSameTurn(arrow.transform().rotation(), still);
}

TEST_F(ProjectileTest, DeadArchersBowLaunchesNothing) {
    CharacterBehavior& archer = Shooter();
    archer.bowWeaponManager->SpawnBowArrow(ArrowType::PlayerArrow);
    archer.damageAble->GetDamageMax();
    archer.bowWeaponManager->LaunchArrow(20.0f, archer, ArrowType::PlayerArrow, 0);
    EXPECT_EQ(driver->thrownArrows.size(), 1u) << "only the stand-in";
    EXPECT_FALSE(archer.bowWeaponManager->normalArrow);
    EXPECT_TRUE(archer.bowWeaponManager->arrow->activeSelf()) << "the nocked arrow stays";
}

TEST_F(ProjectileTest, ArrowInAWallStaysForItsScaledWaitAndOnlyTheFirstContactCounts) {
    NormalArrow& arrow = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    const engine::Vector3 start{0.0f, 20.0f, 0.0f};
    Wall(start + engine::Vector3(3.0f, 0.0f, 0.0f));
    Redirect(arrow, start, start + engine::Vector3(10.0f, 0.0f, 0.0f));
    Step(10);
    ASSERT_TRUE(arrow.isStopped);
    EXPECT_TRUE(arrow.arrowRb->isKinematic());
    const engine::Vector3 stuckAt = arrow.transform().position();
    EXPECT_NEAR(stuckAt.x, 3.0f, 0.5f) << "stuck in the first wall";
    StepSeconds(shake.animationDuration + 0.04);  // the impact shake is over
    const engine::Quaternion settled = arrow.transform().rotation();
    Wall(stuckAt);  // a second contact
    for (int i = 0; i < 5; ++i) {
        Step();
        ExpectSameTurn(arrow.transform().rotation(), settled);
    }
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(kStuckSeconds);
    EXPECT_TRUE(arrow.gameObject().activeSelf()) << "scaled seconds run slower";
    ExpectNear(arrow.transform().position(), stuckAt, kTolerance);
    StepSeconds(kStuckSeconds);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_FALSE(IsListed(arrow));
}

// Flights that meet nothing to stick in. Each must still leave the thrown list, or its volley
// waits for ever: the camera returns only when the list empties or the view nears the far
// castle, which a projectile lost below or above the field never lets it do.
struct LostFlightCase {
    const char* name;
    engine::Vector3 start;
    engine::Vector3 velocity;
    bool gravity;
    double stillListedAt;  // seconds after the launch
    double goneBy;
    bool staysWhereItRests;  // lies still and visible until it goes, as a stuck one does
};

class LostFlightTest : public ProjectileTest,
                       public ::testing::WithParamInterface<LostFlightCase> {};

TEST_P(LostFlightTest, EndsItsPartOfTheVolley) {
    const LostFlightCase& c = GetParam();
    NormalArrow& arrow = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    arrow.transform().SetPosition(c.start);
    arrow.arrowRb->SetUseGravity(c.gravity);
    arrow.arrowRb->SetVelocity(c.velocity);
    StepSeconds(c.stillListedAt);
    EXPECT_TRUE(IsListed(arrow)) << "not before its flight is over";
    EXPECT_TRUE(arrow.gameObject().activeSelf());
    const engine::Vector3 seen = arrow.transform().position();
    StepSeconds(c.goneBy - c.stillListedAt);
    EXPECT_FALSE(IsListed(arrow));
    EXPECT_FALSE(arrow.gameObject().activeSelf()) << "back in the pool";
    if (c.staysWhereItRests) {
        EXPECT_TRUE(arrow.isStopped);
        ExpectNear(arrow.transform().position(), seen, kTolerance);
    }
    NormalArrow& next = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    EXPECT_EQ(&next, &arrow) << "the same pooled projectile flies again";
    EXPECT_FALSE(next.isStopped);
    StepSeconds(kFlightSeconds * 0.5);
    EXPECT_TRUE(IsListed(next)) << "a new flight starts its clock afresh";
}

constexpr double kWait = weapons_doubles::WeaponsFixture::kStuckSeconds;
constexpr double kFlight = weapons_doubles::WeaponsFixture::kFlightSeconds;

INSTANTIATE_TEST_SUITE_P(
    Flights, LostFlightTest,
    ::testing::Values(
        // Hangs in the air without a contact, as a throw whose velocity was never set in a
        // field without gravity would.
        LostFlightCase{"AtRestInTheAir",
                       {0.0f, 20.0f, 0.0f},
                       {0.0f, 0.0f, 0.0f},
                       false,
                       0.05,
                       0.1 + kWait + 0.1,
                       true},
        // Under the field with nothing to meet: fallen past the ground's edge or through it.
        LostFlightCase{"FallingBelowTheField",
                       {0.0f, -5.0f, 0.0f},
                       {3.0f, -1.0f, 0.0f},
                       true,
                       kFlight - 0.1,
                       kFlight + 0.1,
                       false},
        // An arc too high to come back in a volley's time (an aim at a target far up).
        LostFlightCase{"ArcOutOfTheField",
                       {0.0f, 20.0f, 0.0f},
                       {1.0f, 400.0f, 0.0f},
                       true,
                       kFlight - 0.1,
                       kFlight + 0.1,
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ArrowInAnArcherLeavesOnALaterFrameAndShowsTheMarker) {
    castle().ActiveCharacterCollision();
    CharacterBehavior& target = *castle().characterBehaviors.back();
    const engine::Vector3 centre = target.GetComponent<engine::BoxCollider>()->bounds().center;
    NormalArrow& arrow = Fire(ArrowType::EnemyArrow, 0.0f, 20.0f);
    Redirect(arrow, centre + engine::Vector3(0.0f, 0.0f, -3.0f), centre);
    int frames = 0;
    while (!arrow.isStopped && frames < 20) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(arrow.isStopped);
    const bool stillShownInTheHitFrame = arrow.gameObject().activeSelf();
    Step(2);
    EXPECT_TRUE(stillShownInTheHitFrame);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_EQ(ActiveCount(damageBuff), 1) << "the stuck-arrow marker";
    EXPECT_EQ(target.damageAble->healthInfo, kModelHealth[0] - 1);
}

// A dead archer's rag doll still stops arrows, falling or asleep where it came to rest; the
// arrow sticks in the bone it met and hurts nobody.
struct RagDollHitCase {
    const char* name;
    double secondsAfterDeath;
    bool asleep;
};

class RagDollHitTest : public ProjectileTest,
                       public ::testing::WithParamInterface<RagDollHitCase> {};

TEST_P(RagDollHitTest, ArrowSticksInTheBoneItMeets) {
    castle().ActiveCharacterCollision();
    CharacterBehavior& dead = *castle().characterBehaviors.back();
    const auto& ragDoll = *dead.GetComponent<game::RagDollManager>();
    dead.damageAble->GetDamageMax();
    StepSeconds(GetParam().secondsAfterDeath);
    engine::Rigidbody& chest = *ragDoll.ragDollRigidBodes.at(1);
    ASSERT_EQ(chest.gameObject().name, "chest");
    if (GetParam().asleep) {
        // How soon the limbs stop trembling depends on the contacts' rounding; it has to be
        // before the rag doll is frozen.
        double waited = GetParam().secondsAfterDeath;
        for (; !chest.IsSleeping() && waited < game::CharacterBehavior::kRagDollSeconds;
             waited += kFrame) {
            Step();
        }
    }
    ASSERT_EQ(chest.IsSleeping(), GetParam().asleep);
    const engine::Vector3 aimedAt = chest.worldCenterOfMass();

    NormalArrow& arrow = Fire(ArrowType::EnemyArrow, 0.0f, 20.0f);
    Redirect(arrow, aimedAt + engine::Vector3(0.0f, 0.0f, -3.0f), aimedAt);
    for (int frames = 0; !arrow.isStopped && frames < 20; ++frames) {
        Step();
    }
    ASSERT_TRUE(arrow.isStopped);
    EXPECT_LT(glm::distance(arrow.transform().position(), aimedAt), 1.0f);
    EXPECT_LE(dead.damageAble->healthInfo, 0) << "the dead take no more hits";
}

INSTANTIATE_TEST_SUITE_P(RagDolls, RagDollHitTest,
                         ::testing::Values(RagDollHitCase{"Falling", 0.5, false},
                                           RagDollHitCase{"AsleepWhereItFell", 3.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, BombShotEndToEnd) {
    CharacterBehavior& archer = Shooter();
    game::BowWeaponManager& bow = *archer.bowWeaponManager;
    bow.SpawnBowArrow(ArrowType::PlayerArrow);
    bow.ShowPowerUp(game::PowerUpType::Bomb);
    EXPECT_TRUE(bow.bombMesh->activeSelf());
    EXPECT_FALSE(bow.arrowMesh->activeSelf());
    NormalArrow& arrow = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    EXPECT_TRUE(arrow.bomb->activeSelf());
    EXPECT_FALSE(bow.isPowerUp) << "spent by this shot";
    const engine::Vector3 start{0.0f, 20.0f, 0.0f};
    Wall(start + engine::Vector3(3.0f, 0.0f, 0.0f));
    Redirect(arrow, start, start + engine::Vector3(10.0f, 0.0f, 0.0f));
    Step(10);
    ASSERT_TRUE(arrow.isStopped);
    EXPECT_EQ(slowMotion->slowDowns, 1);
    EXPECT_EQ(ActiveCount(*arrowBomb), 1);
    EXPECT_FALSE(arrow.bomb->activeSelf());
    StepSeconds(kStuckSeconds + 0.1);
    ASSERT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_FALSE(arrow.isPowerUp);
    NormalArrow& next = Fire(ArrowType::PlayerArrow, 0.0f, 20.0f);
    EXPECT_EQ(&next, &arrow) << "the same pooled projectile";
    EXPECT_FALSE(next.isPowerUp);
    EXPECT_FALSE(next.bomb->activeSelf());
}

}  // namespace
