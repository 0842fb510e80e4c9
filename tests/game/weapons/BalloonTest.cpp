// Balloons and their platforms: an arrow bursts the balloon and kills the archers on its
// platform, the platform falls and blows up once on the castle part it lands on.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/match/LevelManager.h"
#include "game/weapons/BalloonBehaviourManager.h"
#include "game/weapons/BalloonPlatformManager.h"
#include "game/weapons/ChestBoxManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/WeaponsFixture.h"
#include "support/ShippedGame.h"

namespace {

using game::BalloonBehaviourManager;
using game::BalloonPlatformManager;
using game::CharacterBehavior;
using game::DamageAble;
using game::NormalArrow;

// At this speed the 6 m flight used by both balloon bursts takes 0.3 s, which the time stepped
// after each launch must cover.
constexpr float kArrowSpeed = 20.0f;

game::LayoutSlot ArcherSlot(float x, float y) {
    game::LayoutSlot slot;
    slot.position = {x, y, 0.0f};
    slot.archerModel = 0;
    return slot;
}

// The slots get the block's own height as their y, so the archers stand on its top face; their x
// is measured from the block's centre, not from the castle.
game::LayoutCastlePart Block(float x, engine::Vector3 size, std::vector<float> archerXs) {
    game::LayoutCastlePart part;
    part.type = "block";
    part.position = {x, 0.0f, 0.0f};
    part.size = size;
    for (float archerX : archerXs) {
        part.slots.push_back(ArcherSlot(archerX, size.y));
    }
    return part;
}

// An enemy castle of two blocks side by side at x 17..20 and 20..23, 2 m high, each with an
// archer at its far end; above their joint a platform with three archers hangs from a red
// balloon. The platform's black type picks its explosion's effect.
game::LevelLayout PlatformOverTwoBlocks() {
    game::LevelLayout layout;
    layout.name = "balloon";
    layout.enemyCastle.position = {20.0f, 0.0f, 0.0f};
    // Positions add up from the castle: the first block's centre is 20 - 1.5 = 18.5, so it spans
    // 17..20 with its archer at 17.5, and the second mirrors it with an archer at 22.5. Both
    // archers are 2.5 m from the joint at x 20.
    layout.enemyCastle.parts = {Block(-1.5f, {3.0f, 2.0f, 2.0f}, {-1.0f}),
                                Block(1.5f, {3.0f, 2.0f, 2.0f}, {1.0f})};
    game::LayoutBalloonPlatform platform;
    platform.position = {20.0f, 6.0f, 0.0f};
    platform.size = {2.4f, 0.3f, 1.6f};
    // This must stay above the 2.5 m between the joint and each castle archer, or the explosion
    // test loses its kills, and below the 6 m to its far receiver.
    platform.explosionRadius = 3.0f;
    platform.balloonType = game::BalloonType::Black;
    platform.part = Block(0.0f, {2.0f, 0.5f, 1.4f}, {-0.7f, 0.0f, 0.7f});
    layout.platforms.push_back(platform);
    game::LayoutBalloon balloon;
    balloon.type = game::BalloonType::Red;
    // The balloon hangs 4 m above the platform at the same x, so an arrow flying level at y 10
    // passes over the riders and meets only the balloon.
    balloon.position = {20.0f, 10.0f, 0.0f};
    layout.balloons.push_back(balloon);
    return layout;
}

// Runs the balloon and platform in a stepped scene. SetUp builds the layout and finds both
// objects; a test then either shoots the balloon with BurstBalloon or releases the platform
// directly through ReadyForExplosion, and steps frames until the outcome shows in the counters of
// the fixture's doubles.
class BalloonTest : public weapons_doubles::WeaponsFixture {
protected:
    void SetUp() override {
        // The layout has to be in place before the base SetUp, because nothing later in this class
        // creates the balloon and platform that are looked up below.
        enemyLayout = PlatformOverTwoBlocks();
        WeaponsFixture::SetUp();
        game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
        // Each burst effect gets a pool of its own, so ActiveCount can tell which of the two was
        // taken.
        registry.bombBalloon = PoolMember(*bombBalloon);
        registry.normalBalloon = PoolMember(*normalBalloon);
        Step();  // the enemy castle lists its archers
        balloon = host.FindObjectOfType<BalloonBehaviourManager>();
        platform = host.FindObjectOfType<BalloonPlatformManager>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use both pointers without checking them again.
        ASSERT_NE(balloon, nullptr);
        ASSERT_NE(platform, nullptr);
    }
    void TearDown() override {
        // The time scale is static and outlives the fixture; a value left over from slow motion
        // would change how far the next test's frames advance.
        engine::Time::SetTimeScale(1.0f);
        WeaponsFixture::TearDown();
    }

    // Reaches the riders through the balloon's own castlePart, the part whose archers the burst
    // kills. It returns the live list, so a test that needs the riders as they were must copy it.
    std::vector<engine::Ref<CharacterBehavior>>& PlatformArchers() {
        return balloon->castlePart->characterBehaviors;
    }
    CharacterBehavior& CastleArcher(int part) {
        return *enemy().castleParts.at(part)->characterBehaviors.at(0);
    }

    // A pooled projectile launched from `from` straight at `to`, without gravity.
    NormalArrow& SendArrow(const engine::Vector3& from, const engine::Vector3& to) {
        // The pose is set before the object is switched on, so the arrow is not active at the
        // place where it was last used.
        engine::GameObject& object = game::UniversalPoolManager::Instance->GetObject(
            *game::GameReferenceManager::Instance->arrowPoolAble, false);
        object.transform().SetPositionAndRotation(from, engine::math::LookRotation(to - from));
        object.SetActive(true);
        NormalArrow& arrow = *object.GetComponent<NormalArrow>();
        arrow.PrepareArrow(game::ArrowType::PlayerArrow);
        arrow.LaunchArrow(kArrowSpeed);
        // Gravity goes off after the launch, so that nothing the launch sets on the body can turn
        // it back on. With it, 0.3 s of flight would drop the arrow by roughly 0.4 m.
        arrow.arrowRb->SetUseGravity(false);
        return arrow;
    }
    NormalArrow& BurstBalloon() {
        // The 6 m at 20 m/s take 0.3 s, and the remaining 0.2 s of the half second let the burst's
        // effects happen and the platform begin to fall.
        NormalArrow& arrow = SendArrow({14.0f, 10.0f, 0.0f}, {20.0f, 10.0f, 0.0f});
        StepSeconds(0.5);
        return arrow;
    }
    // Until the platform has gone off, at most `seconds`.
    void StepUntilExploded(double seconds) {
        // Running out of time is not reported here, so callers assert isBombActive straight
        // afterwards. Stopping on the frame of the explosion lets them read counters at that
        // moment and count further frames from it.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && !platform->isBombActive;
             ++frame) {
            Step();
        }
    }

    engine::GameObject& Thing(const char* name, const engine::Vector3& position,
                              const char* layer) {
        engine::GameObject& object = host.CreateObject(name);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.3f));
        return object;
    }
    // Gives the explosion something to hit that is neither an archer nor a castle part. The layer
    // is the caller's choice because it decides whether the receiver is exempt.
    DamageAble& Receiver(const engine::Vector3& position, const char* layer) {
        DamageAble& receiver = Thing("receiver", position, layer).AddComponent<DamageAble>();
        receiver.damageAbleType = DamageAble::DamageAbleType::Building;
        receiver.healthInfo = 5;
        return receiver;
    }
    engine::Rigidbody& LooseBody(const engine::Vector3& position) {
        engine::Rigidbody& body =
            Thing("loose", position, "Default").AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // Being kinematic and weightless holds the body still until the explosion, so both its
        // release and its movement can only be put down to the push.
        body.SetKinematic(true);
        return body;
    }

    // The fixture owns the prefab for the whole test, since the same object fills the pool in
    // SetUp and is the key for ActiveCount later.
    std::unique_ptr<engine::Prefab> bombBalloon =
        game::PoolEffectTemplate::Make({"bombBalloon", nullptr, 1.0f, 1.0f, true, {}});
    std::unique_ptr<engine::Prefab> normalBalloon =
        game::PoolEffectTemplate::Make({"normalBalloon", nullptr, 1.0f, 1.0f, false, {}});
    // Neither pointer owns its object. Both stay readable after the burst and the explosion
    // because the objects are switched off, not destroyed.
    BalloonBehaviourManager* balloon = nullptr;
    BalloonPlatformManager* platform = nullptr;
};

// The total of five relies on the Step in SetUp, which is when the enemy castle lists its archers.
TEST_F(BalloonTest, PlatformArchersBelongToTheEnemyArmy) {
    EXPECT_EQ(enemy().characterBehaviors.size(), 5u) << "two on the castle, three on the platform";
    EXPECT_EQ(PlatformArchers().size(), 3u);
    EXPECT_TRUE(platform->rigidbody->isKinematic()) << "it hangs until a balloon lets go";
    EXPECT_FALSE(platform->activeCollision);
}

TEST_F(BalloonTest, BurstKillsTheLivingArchersOfItsPartOnly) {
    CharacterBehavior& alreadyDead = *PlatformArchers().at(1);
    // One rider dies before the burst to show that a dead archer is not killed, counted or paid
    // for a second time.
    alreadyDead.damageAble->GetDamageMax();
    // The three baselines are read after that first kill, so its own shake, coins and count stay
    // out of the comparison.
    const int shakes = shaker->shakes;
    const int coinsBefore = coins->collectedCoin;
    const std::size_t countsBefore = hud->enemyCounts.size();

    BurstBalloon();

    for (const auto& archer : PlatformArchers()) {
        EXPECT_TRUE(archer->damageAble->isDeath);
    }
    // Ten coins for two kills is five each; a third payment for the dead rider would give 15.
    EXPECT_EQ(coins->collectedCoin, coinsBefore + 10) << "only the two living ones earn";
    // Five enemies less the one already dead leaves four, so the two kills report 3 and then 2.
    ASSERT_EQ(hud->enemyCounts.size(), countsBefore + 2);
    EXPECT_EQ(hud->enemyCounts.back(), 2) << "the castle's two archers are left";
    EXPECT_EQ(shaker->shakes, shakes) << "no damage path, no shake";
    EXPECT_FALSE(CastleArcher(0).damageAble->isDeath);
    EXPECT_FALSE(CastleArcher(1).damageAble->isDeath);
    // The burst marks the archers dead without going through their health, which is also why no
    // shake was counted.
    EXPECT_GT(PlatformArchers().at(0)->damageAble->healthInfo, 0) << "no health was taken";
}

TEST_F(BalloonTest, BurstSwitchesOffTheArrowAndTheBalloonAndReleasesThePlatform) {
    // The belt is looked up while the balloon still hangs, and the reference is kept so its state
    // can be read after the burst has switched it off.
    engine::GameObject& strap = balloon->transform().parent()->Find("belt")->gameObject();
    NormalArrow& arrow = BurstBalloon();

    EXPECT_FALSE(arrow.gameObject().activeSelf()) << "gone at once, back in its pool";
    EXPECT_FALSE(arrow.isStopped) << "it did not stick";
    EXPECT_FALSE(IsListed(arrow)) << "a volley never waits for a projectile that is gone";
    EXPECT_FALSE(balloon->gameObject().activeSelf());
    EXPECT_FALSE(strap.activeSelf());
    EXPECT_TRUE(platform->activeCollision);
    EXPECT_FALSE(platform->rigidbody->isKinematic());
    EXPECT_EQ(ActiveCount(*normalBalloon), 1) << "a red balloon's burst";
    // The platform started at y 6, so any lower position shows that it is moving and not merely
    // freed.
    EXPECT_LT(platform->transform().position().y, 6.0f) << "falling";
}

// The platform is 2.4 m wide around x 20 and so covers 18.8..21.2, touching both blocks. Two
// contacts can arrive together, and only one of them may set it off.
TEST_F(BalloonTest, PlatformFallsOntoTwoPartsAndExplodesOnce) {
    BurstBalloon();
    StepUntilExploded(3.0);
    ASSERT_TRUE(platform->isBombActive);
    // The extra half second gives a second contact the chance to trigger another explosion before
    // the counts are checked.
    StepSeconds(0.5);
    EXPECT_EQ(slowMotion->slowDowns, 1);
    EXPECT_EQ(ActiveCount(*bombBalloon), 1) << "a black platform's explosion";
    EXPECT_FALSE(platform->gameObject().activeSelf());
    // The block tops are at y 2 and the platform is 0.3 m thick, so the accepted range of 2.0 to
    // 2.6 fits a platform resting on them.
    EXPECT_NEAR(platform->transform().position().y, 2.3f, 0.3f) << "it lay on the blocks";
}

// In play a burst kills the riders before their platform falls, so no game event reaches this
// path today: it guards the platform's own explosion. Riders still alive when it goes off
// (ReadyForExplosion stands in for a release that did not kill them) die with it, rather than
// being switched off alive with it, which would leave the level unwinnable.
TEST_F(BalloonTest, PlatformGoingOffWithLivingRidersTakesThemWithIt) {
    // A copy, taken before the explosion, so the check below goes through the original riders even
    // when deaths change the lists.
    const std::vector<engine::Ref<CharacterBehavior>> riders =
        platform->GetComponentInChildren<game::CastlePart>()->characterBehaviors;
    // With no riders the loop at the end would pass without checking anything.
    ASSERT_FALSE(riders.empty());
    platform->ReadyForExplosion();  // released without the burst's kills
    StepUntilExploded(3.0);
    ASSERT_TRUE(platform->isBombActive);
    // Two more frames let the deaths reach the enemy army's list.
    Step(2);
    for (const auto& rider : riders) {
        EXPECT_TRUE(rider->damageAble->isDeath);
        EXPECT_EQ(
            std::count(enemy().characterBehaviors.begin(), enemy().characterBehaviors.end(), rider),
            0)
            << "it left the enemy army, so the level can still be won";
    }
}

TEST_F(BalloonTest, ExplosionKillsLivingReceiversInReachAndPushesLooseBodiesOnly) {
    // About 1.9 m from the landing point and so well inside the 3 m radius: only its layer can
    // spare it. At z 1.6 it is also clear of the falling platform, which reaches only to z 0.8.
    DamageAble& exempt = Receiver({21.0f, 2.5f, 1.6f}, "DeActive");
    // Six metres from the joint, twice the explosion's radius, on a layer that is not exempt, so
    // distance alone spares it.
    DamageAble& farAway = Receiver({26.0f, 1.0f, 0.0f}, "Default");
    engine::Rigidbody& loose = LooseBody({19.0f, 2.5f, 1.6f});
    NormalArrow& stuck = SendArrow({19.5f, 2.5f, -1.8f}, {19.5f, 2.5f, -5.0f});
    // Set before any frame is stepped, so the arrow has not flown yet and stays within reach of
    // the explosion.
    stuck.arrowRb->SetKinematic(true);  // stuck where it is, as after a hit
    const engine::Vector3 stuckAt = stuck.transform().position();
    const engine::Vector3 looseAt = loose.transform().position();

    BurstBalloon();
    StepUntilExploded(3.0);
    ASSERT_TRUE(platform->isBombActive);
    // Read on the explosion's own frame. The riders died by the burst without shaking, so they add
    // nothing to this number.
    const int shakesAtExplosion = shaker->shakes;
    // The push needs a few frames to turn into a distance that can be measured.
    Step(5);

    EXPECT_TRUE(CastleArcher(0).damageAble->isDeath);
    EXPECT_TRUE(CastleArcher(1).damageAble->isDeath);
    // The burst took the three riders and the explosion the two castle archers, so all five have
    // left the army.
    EXPECT_TRUE(enemy().characterBehaviors.empty());
    EXPECT_GE(shakesAtExplosion, 2) << "each kill shakes";
    EXPECT_FALSE(exempt.isDeath) << "exempt on DeActive";
    EXPECT_FALSE(farAway.isDeath) << "out of reach";
    EXPECT_FALSE(loose.isKinematic());
    EXPECT_GT(glm::length(loose.transform().position() - looseAt), 0.01f) << "pushed away";
    EXPECT_TRUE(stuck.arrowRb->isKinematic()) << "projectiles are not pushed";
    EXPECT_LT(glm::length(stuck.transform().position() - stuckAt), 1e-3f);
    EXPECT_EQ(slowMotion->slowDowns, 1);
}

TEST_F(BalloonTest, PlatformLandingOnGroundOnlyLiesThere) {
    // The balloon stays behind at x 20, which is why this test releases the platform through
    // ReadyForExplosion and not with an arrow.
    platform->transform().SetPosition({30.0f, 6.0f, 0.0f});  // beside the castle
    engine::GameObject& ground = host.CreateObject("ground");
    // A box 2 m high centred at y -1 has its top at y 0. It spans x 25..35, so the platform at
    // 28.8..31.2 lands on it and clear of the castle, which ends at 23.
    ground.transform().SetPosition({30.0f, -1.0f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({10.0f, 2.0f, 10.0f});
    Step();
    platform->ReadyForExplosion();
    // A free fall from 6 m takes about 1.1 s, so the platform has landed and had time to react to
    // the contact.
    StepSeconds(2.0);
    EXPECT_FALSE(platform->isBombActive);
    EXPECT_TRUE(platform->gameObject().activeSelf());
    EXPECT_NEAR(platform->transform().position().y, 0.3f, 0.3f) << "it lies on the ground";
    EXPECT_EQ(slowMotion->slowDowns, 0);
}

// The shipped second level hangs a platform from a balloon and puts a chest between the
// castles; an arrow at the balloon brings the platform down.
class BalloonShippedTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // The screen size and the level number are global settings, so both are made before the
        // scene is loaded.
        engine::Screen::SetSize(1280, 720);
        // Level numbers start at 0: 1 selects the second level, the same index as layouts.at(1) in
        // the test.
        engine::Prefs::SetInt("quellmoor_level", 1);
        ASSERT_TRUE(shipped.LoadGameScene(host));
        // The castles list their archers while frames run, so the count in the test needs these
        // steps first.
        Step(10);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so each frame sees a full sixtieth of a
            // second.
            clock.Advance(kFrame);
            host.RunFrame();
        }
    }

    // The order of these members matters: the host is built on the clock and the physics on the
    // host, and destruction runs the other way, so the assets outlive the scene made from them.
    testing_support::ShippedAssets shipped;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::PhysicsWorld physics{host};
};

TEST_F(BalloonShippedTest, SecondLevelsBalloonBurstsUnderAnArrow) {
    BalloonBehaviourManager* balloon = host.FindObjectOfType<BalloonBehaviourManager>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(host.FindObjectOfType<game::ChestBoxManager>(), nullptr);
    game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    EXPECT_EQ(static_cast<int>(registry.enemyCastleManager->characterBehaviors.size()),
              shipped.assets->layouts.at(1).ArcherCount());
    const engine::Vector3 target = balloon->transform().position();
    // These limits keep the shipped balloon between the castles and low enough to be hit; moving
    // it in the level data outside them fails here.
    EXPECT_GE(target.x, 12.0f);
    EXPECT_LE(target.x, 22.0f);
    EXPECT_LE(target.y, 9.0f);

    engine::GameObject& object =
        game::UniversalPoolManager::Instance->GetObject(*registry.arrowPoolAble, false);
    // Starting 6 m to the left at the balloon's height gives a level flight of 0.3 s, or 18 of the
    // 30 frames stepped below.
    const engine::Vector3 from = target - engine::Vector3(6.0f, 0.0f, 0.0f);
    object.transform().SetPositionAndRotation(from, engine::math::LookRotation(target - from));
    object.SetActive(true);
    NormalArrow& arrow = *object.GetComponent<NormalArrow>();
    arrow.PrepareArrow(game::ArrowType::PlayerArrow);
    arrow.LaunchArrow(kArrowSpeed);
    arrow.arrowRb->SetUseGravity(false);
    Step(30);

    EXPECT_FALSE(balloon->gameObject().activeSelf());
    EXPECT_FALSE(object.activeSelf());
    // The balloon's own link to its platform is followed here, so a level that wires the two
    // wrongly fails even when the balloon bursts.
    EXPECT_TRUE(balloon->balloonPlatformManager->activeCollision);
    for (const auto& archer : balloon->castlePart->characterBehaviors) {
        EXPECT_TRUE(archer->damageAble->isDeath);
    }
}

}  // namespace
