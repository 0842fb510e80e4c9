// Damage: arrow hits take one point from the first receiver of a flight, explosions kill
// every living receiver in their radius and push loose bodies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/castle/CastleFixture.h"
#include "game/weapons/ArrowAnimationSo.h"
#include "game/weapons/ArrowPoolTemplate.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/DamageSo.h"
#include "game/weapons/NormalArrow.h"
#include "game/weapons/ProjectileSettings.h"

namespace {

using game::DamageAble;

// Fixture for damage tests that place a few receivers, projectiles and walls in the castle scene,
// step the physics, and then read health, death flags and the shaker's count. The tests either
// call a receiver's damage methods directly or let a projectile's DamageDealer meet a collider.
// Both routes end in the same DamageAble state. Objects are built first and stepped afterwards,
// because contacts are answered during the steps.
class DamageTest : public castle_doubles::CastleFixture {
protected:
    void SetUp() override {
        CastleFixture::SetUp();
        // The two radii differ so that a distance between them tells a bomb from a hammer: 2.0
        // lies inside 3.0 but outside 1.0. The template member was already built from damageSo
        // when the fixture was constructed, so these values are written after Make received it.
        damageSo.bombRadius = 3.0f;
        damageSo.hammerRadius = 1.0f;
        Load();
    }

    // A building-like receiver: a box at `position` that takes arrow hits.
    DamageAble& Receiver(const engine::Vector3& position, int health) {
        engine::GameObject& object = host.CreateObject("receiver");
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>();
        DamageAble& receiver = object.AddComponent<DamageAble>();
        receiver.damageAbleType = DamageAble::DamageAbleType::Building;
        // Set after the component is added, so the test's own number decides how many hits the
        // receiver takes.
        receiver.healthInfo = health;
        return receiver;
    }

    // A pooled projectile at `position`, moving at `velocity` without gravity. It is not
    // launched, so only its damage dealer answers contacts.
    game::DamageDealer& Projectile(const engine::Vector3& position,
                                   const engine::Vector3& velocity) {
        engine::GameObject& object = engine::Instantiate(*projectileTemplate);
        object.transform().SetPosition(position);
        // A quarter turn about y carries local z onto world x, the axis the flying tests shoot
        // along.
        object.transform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
        engine::Rigidbody& body = *object.GetComponent<engine::Rigidbody>();
        // Exactly zero velocity gives a kinematic body that stays where it is put, as BombAt and
        // the stuck projectile need; other velocities leave it dynamic so that it can fly.
        body.SetKinematic(velocity == engine::Vector3(0.0f));
        // Without gravity the path stays level, so receivers placed at the same height lie
        // straight on it.
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return *object.GetComponent<game::DamageDealer>();
    }

    // A bomb sitting in a wall without a receiver: its first contact is the wall.
    game::DamageDealer& BombAt(const engine::Vector3& position) {
        engine::GameObject& wall = host.CreateObject("wall");
        wall.transform().SetPosition(position);
        // The small box shares its centre with the bomb, so they overlap from the first step and
        // no flight is needed.
        wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.2f));
        game::DamageDealer& bomb = Projectile(position, engine::Vector3(0.0f));
        game::NormalArrow& arrow = *bomb.GetComponent<game::NormalArrow>();
        // isPowerUp makes the contact an explosion and isBomb picks bomb over hammer. Both are
        // read when the contact comes, so a test may still change them between this call and its
        // first step.
        arrow.isPowerUp = true;
        arrow.isBomb = true;
        return bomb;
    }

    // The body starts kinematic so that it rests until something pushes it. The push test then
    // reads the cleared kinematic flag as proof that the explosion reached it.
    engine::Rigidbody& LooseBody(const engine::Vector3& position, const char* layer) {
        engine::GameObject& object = host.CreateObject("loose");
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.3f));
        engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetKinematic(true);
        return body;
    }

    game::DamageSo damageSo;
    game::ArrowAnimationSo shake;
    game::ProjectileSettings settings;
    // Declared last because its initializer uses shake, damageSo and settings. Members are
    // constructed in declaration order and destroyed in reverse, so the template is made after
    // them and goes before them.
    std::unique_ptr<engine::Prefab> projectileTemplate =
        game::ArrowPoolTemplate::Make(testing_support::TestMaterials(), shake, damageSo, settings);
};

// One row: the starting health, the number of one-point hits, and the state expected afterwards.
// The shakes field counts the hits that landed on a living receiver, so it can be lower than hits.
struct HitsCase {
    const char* name;
    int health;
    int hits;
    bool dead;
    int shakes;
    int healthAfter;
};

class DamageHitsTest : public DamageTest, public ::testing::WithParamInterface<HitsCase> {};

// Health 3 with four hits goes 3, 2, 1, 0 and dies on the third; the fourth changes neither health
// nor shakes, leaving 0 and 3. Health 0 still takes one hit, drops to -1 and dies, so health is
// not clamped at zero.
TEST_P(DamageHitsTest, EachHurtOfALivingReceiverShakesAndTheDeadIgnoreHits) {
    const HitsCase& c = GetParam();
    DamageAble& receiver = Receiver({0.0f, 10.0f, 5.0f}, c.health);
    for (int i = 0; i < c.hits; ++i) {
        receiver.GetDamage(1);
    }
    EXPECT_EQ(receiver.isDeath, c.dead);
    EXPECT_EQ(receiver.healthInfo, c.healthAfter);
    EXPECT_EQ(shaker->shakes, c.shakes);
    // The same call checks both outcomes: a survivor dies with one more shake, while a receiver
    // already dead adds none.
    receiver.GetDamageMax();
    EXPECT_EQ(shaker->shakes, c.dead ? c.shakes : c.shakes + 1) << "a kill shakes only the living";
    EXPECT_TRUE(receiver.isDeath);
}

INSTANTIATE_TEST_SUITE_P(Receivers, DamageHitsTest,
                         ::testing::Values(HitsCase{"TwoHitsLeaveOnePoint", 3, 2, false, 2, 1},
                                           HitsCase{"ThirdHitKills", 3, 3, true, 3, 0},
                                           HitsCase{"FourthHitDoesNothing", 3, 4, true, 3, 0},
                                           HitsCase{"NoHealthDiesOnTheFirstHit", 0, 1, true, 1,
                                                    -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, ArcherDiesOnTheThirdHitWithThreeShakes) {
    StartLevel();
    castle().ActiveCharacterCollision();
    // Bound to the archer itself and not to its slot in the list, because the death removes that
    // slot before the last checks.
    game::CharacterBehavior& archer = *castle().characterBehaviors.front();
    const std::size_t army = castle().characterBehaviors.size();
    archer.damageAble->healthInfo = 3;
    for (int i = 0; i < 3; ++i) {
        archer.damageAble->GetDamage(1);
    }
    EXPECT_TRUE(archer.damageAble->isDeath);
    EXPECT_EQ(shaker->shakes, 3);
    EXPECT_EQ(castle().characterBehaviors.size(), army - 1) << "the archer's death ran";
}

// At 20 units a second for 0.5 s the flight covers 10, well past the boxes at 2 and 4. The second
// receiver therefore keeps its 3 points because the hit is spent, not because the arrow fell
// short.
TEST_F(DamageTest, PlainArrowHurtsOnlyTheFirstReceiverOfItsFlight) {
    DamageAble& first = Receiver({2.0f, 10.0f, 5.0f}, 3);
    DamageAble& second = Receiver({4.0f, 10.0f, 5.0f}, 3);
    Projectile({0.0f, 10.0f, 5.0f}, {20.0f, 0.0f, 0.0f});
    StepSeconds(0.5);
    EXPECT_EQ(first.healthInfo, 2);
    EXPECT_EQ(second.healthInfo, 3);
    EXPECT_EQ(shaker->shakes, 1);
}

// The flight meets a receiver whose box is disabled, then one that has just a sphere, then an
// ordinary one. The first two must neither lose health nor use up the arrow's single hit.
TEST_F(DamageTest, ArrowHurtsOnlyThroughAnEnabledBoxCollider) {
    DamageAble& closed = Receiver({2.0f, 10.0f, 5.0f}, 3);
    closed.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    closed.gameObject().AddComponent<engine::SphereCollider>();  // touched, but not its box
    engine::GameObject& round = host.CreateObject("round");
    round.transform().SetPosition({4.0f, 10.0f, 5.0f});
    round.AddComponent<engine::SphereCollider>();
    DamageAble& roundReceiver = round.AddComponent<DamageAble>();
    roundReceiver.damageAbleType = DamageAble::DamageAbleType::Building;
    roundReceiver.healthInfo = 3;
    DamageAble& last = Receiver({6.0f, 10.0f, 5.0f}, 3);
    Projectile({0.0f, 10.0f, 5.0f}, {20.0f, 0.0f, 0.0f});
    StepSeconds(0.5);
    EXPECT_EQ(closed.healthInfo, 3);
    EXPECT_EQ(roundReceiver.healthInfo, 3);
    EXPECT_EQ(last.healthInfo, 2) << "the flight's hit is still unspent";
}

TEST_F(DamageTest, ReusedProjectileHitsAgain) {
    DamageAble& receiver = Receiver({2.0f, 10.0f, 5.0f}, 3);
    game::DamageDealer& dealer = Projectile({0.0f, 10.0f, 5.0f}, {20.0f, 0.0f, 0.0f});
    StepSeconds(0.3);
    ASSERT_EQ(receiver.healthInfo, 2);
    // Switching the projectile off and on is what the pool does between uses, and it must give
    // back the spent hit. The move happens while it is off, so the way back cannot touch the
    // receiver.
    dealer.gameObject().SetActive(false);
    dealer.transform().SetPosition({0.0f, 10.0f, 5.0f});
    dealer.gameObject().SetActive(true);
    dealer.GetComponent<engine::Rigidbody>()->SetVelocity({20.0f, 0.0f, 0.0f});
    StepSeconds(0.3);
    EXPECT_EQ(receiver.healthInfo, 1);
}

TEST_F(DamageTest, BombKillsEveryLivingTargetArcherInItsRadiusWhateverItsHealth) {
    StartLevel();
    castle().ActiveCharacterCollision();  // the player's castle is the target
    // A copy, because the castle's own list shrinks as archers die while the checks below still
    // index all four.
    auto archers = castle().characterBehaviors;
    // The health table has four entries, so another army size would index past its end.
    ASSERT_EQ(archers.size(), 4u);
    const int healths[] = {0, 3, 50, 1000};
    for (std::size_t i = 0; i < archers.size(); ++i) {
        archers[i]->damageAble->healthInfo = healths[i];
    }
    archers.back()->DeActiveArrowCollision();  // as if its side were shooting
    // It stands 8 units from the bomb against a radius of 3, and with one point of health even a
    // plain hit would show.
    DamageAble& far = Receiver({2.0f, 2.5f, 8.0f}, 1);

    BombAt({2.0f, 2.5f, 0.0f});
    Step(2);

    // Written as i + 1 < size to leave out the last archer, whose collision was turned off.
    for (std::size_t i = 0; i + 1 < archers.size(); ++i) {
        EXPECT_TRUE(archers[i]->damageAble->isDeath) << i;
    }
    EXPECT_FALSE(archers.back()->damageAble->isDeath) << "\"DeActive\" is skipped";
    EXPECT_FALSE(far.isDeath);
    EXPECT_EQ(shaker->shakes, 3) << "one shake per archer killed";
}

// All three bodies sit 1 unit from the centre, well within the radius of 3, so distance cannot
// explain a difference: the layer spares one and being a projectile spares another.
TEST_F(DamageTest, BombPushesLooseBodiesButNotProjectilesNorDeActiveObjects) {
    const engine::Vector3 centre{20.0f, 10.0f, 5.0f};
    engine::Rigidbody& loose = LooseBody(centre + engine::Vector3(1.0f, 0.0f, 0.0f), "Default");
    engine::Rigidbody& parked = LooseBody(centre + engine::Vector3(-1.0f, 0.0f, 0.0f), "DeActive");
    game::DamageDealer& stuck =
        Projectile(centre + engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f));
    engine::Rigidbody& stuckBody = *stuck.GetComponent<engine::Rigidbody>();

    game::DamageDealer& bomb = BombAt(centre);
    Step();

    EXPECT_FALSE(loose.isKinematic());
    EXPECT_GT(loose.velocity().x, 0.0f) << "away from the bomb";
    EXPECT_GT(loose.velocity().y, 0.0f) << "and lifted";
    EXPECT_TRUE(parked.isKinematic());
    EXPECT_TRUE(stuckBody.isKinematic());
    game::NormalArrow& arrow = *bomb.GetComponent<game::NormalArrow>();
    EXPECT_FALSE(arrow.bomb->activeSelf());
    EXPECT_FALSE(arrow.hammer->activeSelf());
}

TEST_F(DamageTest, HammerReachesOnlyItsOwnRadius) {
    const engine::Vector3 centre{20.0f, 10.0f, 5.0f};
    DamageAble& near = Receiver(centre + engine::Vector3(0.8f, 0.0f, 0.0f), 5);
    DamageAble& outside = Receiver(centre + engine::Vector3(2.0f, 0.0f, 0.0f), 5);
    game::DamageDealer& hammer = BombAt(centre);
    // Changed before the first step, so the contact is handled as a hammer blow with radius 1.0:
    // the receiver at 0.8 dies and the one at 2.0 lives.
    hammer.GetComponent<game::NormalArrow>()->isBomb = false;
    Step();
    EXPECT_TRUE(near.isDeath);
    EXPECT_FALSE(outside.isDeath) << "inside bombRadius but not hammerRadius";
}

}  // namespace
