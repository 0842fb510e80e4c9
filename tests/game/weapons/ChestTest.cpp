// Chests, which an arrow opens once for a draw of bombs or hammers, and the low boundary,
// which takes back whatever falls out of the field.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/log/LogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/match/LevelTemplate.h"
#include "game/services/CustomDebug.h"
#include "game/weapons/ChestBoxManager.h"
#include "game/weapons/ChestBoxTemplate.h"
#include "game/weapons/LowBoundaryManager.h"
#include "game/weapons/LowBoundaryTemplate.h"
#include "game/weapons/WeaponsFixture.h"
#include "support/DebugLogCapture.h"

namespace {

using game::ChestBoxManager;
using game::NormalArrow;
using game::PowerUpType;

constexpr float kArrowSpeed = 20.0f;
// The two amounts differ on purpose: an award of 3 can only be the bombs and one of 2 only the
// hammers, so the count confirms the type.
constexpr int kBombs = 3;
constexpr int kHammers = 2;

struct Award {
    int count;
    PowerUpType type;
};

// Counts the slow motions and keeps the chest awards instead of showing the pop-up.
class PowerUps : public weapons_doubles::SlowMotion {
public:
    void ActivePowerUp(int powerUpNumber, PowerUpType powerUpType) override {
        awards.push_back({powerUpNumber, powerUpType});
    }
    std::vector<Award> awards;
};

// A chest whose draw the test sets.
class RiggedChest : public ChestBoxManager {
public:
    // Read when the chest is opened, so it can be set at any time before the trigger call.
    float chance = 0.0f;

protected:
    // Replaces only the draw. The comparison with one half and the award stay those of the real
    // chest.
    float DrawChance() override { return chance; }
};

// Shared ground for chests and the low boundary. It puts a recording PowerUps in the registry,
// pools the collect effect and captures the log, so a test can read off what an opened chest
// granted, showed and wrote.
class FieldPropsTest : public weapons_doubles::WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
        registry.chestCollect = PoolMember(*chestCollect);
        powerUps = &host.CreateObject("Awards").AddComponent<PowerUps>();
        // The chest's award has to reach this double, so it goes into the registry before any
        // chest is opened.
        registry.powerUpManager = *powerUps;
        // The capture starts last, so lines written while the scene is being set up are not in it.
        log.emplace();
    }
    void TearDown() override {
        // The capture ends before the scene is taken down, which is why it is an optional and not
        // a plain member that would last as long as the fixture.
        log.reset();
        WeaponsFixture::TearDown();
    }

    // A pooled projectile at `from` facing `to`; launched, it flies there without gravity.
    NormalArrow& Arrow(const engine::Vector3& from, const engine::Vector3& to, bool launch) {
        engine::GameObject& object = game::UniversalPoolManager::Instance->GetObject(
            *game::GameReferenceManager::Instance->arrowPoolAble, false);
        object.transform().SetPositionAndRotation(from, engine::math::LookRotation(to - from));
        object.SetActive(true);
        NormalArrow& arrow = *object.GetComponent<NormalArrow>();
        // Without a launch the arrow simply stays where it was put, for tests that hand its
        // collider to the chest themselves.
        if (launch) {
            arrow.LaunchArrow(kArrowSpeed);
            arrow.arrowRb->SetUseGravity(false);
        }
        return arrow;
    }
    ChestBoxManager& Chest(const engine::Vector3& position) {
        game::LayoutChest authored;
        authored.position = position;
        authored.numberOfBombs = kBombs;
        authored.numberOfHammer = kHammers;
        // Goes through the template used for levels, so the chest has its real trigger and
        // contents and can be hit by a flying arrow.
        return game::ChestBoxTemplate::Build(host.CreateObject("Chest"), authored, looks);
    }
    // Assembled by hand, because the template returns a plain ChestBoxManager and could not hold
    // the rigged draw. The trigger and the contents it would have set are therefore added here.
    RiggedChest& Rigged(float chance) {
        engine::GameObject& object = host.CreateObject("RiggedChest");
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        RiggedChest& chest = object.AddComponent<RiggedChest>();
        chest.SetContents(kBombs, kHammers);
        chest.chance = chance;
        return chest;
    }
    static engine::Collider& ColliderOf(NormalArrow& arrow) {
        // Dereferenced without a check: it relies on the pooled arrow carrying a box collider.
        return *arrow.GetComponent<engine::BoxCollider>();
    }

    std::unique_ptr<engine::Prefab> chestCollect =
        game::PoolEffectTemplate::Make({"chestCollect", nullptr, 1.0f, 1.0f, false, {}});
    game::FieldPropLooks looks;
    PowerUps* powerUps = nullptr;
    std::optional<testing_support::DebugLogCapture> log;
};

class ChestTest : public FieldPropsTest {};

TEST_F(ChestTest, TwoArrowsInOneStepOpenItOnceAndGrantOnce) {
    ChestBoxManager& chest = Chest({15.0f, 3.5f, 0.0f});
    // Both arrows fly the same 3 m at the same speed, 0.2 m to either side of the centre, so they
    // arrive in the same step after about 0.15 s.
    NormalArrow& first = Arrow({12.0f, 3.5f, 0.2f}, {15.0f, 3.5f, 0.2f}, true);
    NormalArrow& second = Arrow({12.0f, 3.5f, -0.2f}, {15.0f, 3.5f, -0.2f}, true);
    StepSeconds(0.3);

    EXPECT_TRUE(chest.isOpened);
    EXPECT_FALSE(chest.gameObject().activeSelf());
    // The first arrow opens the chest, and the second must find it opened already and add no award
    // or effect.
    EXPECT_EQ(powerUps->awards.size(), 1u);
    EXPECT_EQ(ActiveCount(*chestCollect), 1);
    EXPECT_TRUE(log->Has("collided with arrow"));
    EXPECT_TRUE(first.isStopped && second.isStopped) << "both stick where the chest was";
    EXPECT_TRUE(first.gameObject().activeSelf() && second.gameObject().activeSelf())
        << "the chest switches no arrow off";
}

TEST_F(ChestTest, OnlyAnArrowOpensIt) {
    ChestBoxManager& chest = Chest({15.0f, 3.5f, 0.0f});
    engine::GameObject& stone = host.CreateObject("stone");
    engine::BoxCollider& box = stone.AddComponent<engine::BoxCollider>();
    // The trigger is called directly, so no physics step is needed and the outcome depends only on
    // what the collider belongs to.
    chest.OnTriggerEnter(box);
    EXPECT_FALSE(chest.isOpened);
    EXPECT_TRUE(chest.gameObject().activeSelf());
    EXPECT_TRUE(powerUps->awards.empty());
    EXPECT_EQ(ActiveCount(*chestCollect), 0);
}

// One draw and the award it must lead to. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct DrawCase {
    const char* name;
    float chance;
    PowerUpType type;
    int count;
};

class ChestDrawTest : public FieldPropsTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ChestDrawTest, AboveOneHalfGrantsBombsOtherwiseHammers) {
    const DrawCase& c = GetParam();
    RiggedChest& chest = Rigged(c.chance);
    // The arrow is parked 20 m up and not launched, so this one call is the only contact the chest
    // gets.
    chest.OnTriggerEnter(ColliderOf(Arrow({0.0f, 20.0f, 0.0f}, {1.0f, 20.0f, 0.0f}, false)));
    ASSERT_EQ(powerUps->awards.size(), 1u);
    EXPECT_EQ(powerUps->awards[0].type, c.type);
    EXPECT_EQ(powerUps->awards[0].count, c.count);
}

// The limit is strict: 0.5 itself still gives hammers, and the next float above it, found with
// nextafter, already gives bombs. The ends 0 and 1 cover the whole range.
INSTANTIATE_TEST_SUITE_P(Chest, ChestDrawTest,
                         ::testing::Values(DrawCase{"Zero", 0.0f, PowerUpType::Hammer, kHammers},
                                           DrawCase{"ExactlyOneHalf", 0.5f, PowerUpType::Hammer,
                                                    kHammers},
                                           DrawCase{"JustAboveOneHalf", std::nextafter(0.5f, 1.0f),
                                                    PowerUpType::Bomb, kBombs},
                                           DrawCase{"One", 1.0f, PowerUpType::Bomb, kBombs}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chest draws from the game's seeded random source: the same seed, the same award.
TEST_F(ChestTest, SeededDrawDecidesTheAward) {
    // The first draw of each seed, known from the game's generator: 1 gives 0.134, 2 gives 0.904,
    // 3 gives 0.559 and 11 gives 0.166.
    const struct {
        std::uint64_t seed;
        PowerUpType type;
    } draws[] = {{1u, PowerUpType::Hammer},
                 {2u, PowerUpType::Bomb},
                 {3u, PowerUpType::Bomb},
                 {11u, PowerUpType::Hammer}};
    for (const auto& draw : draws) {
        // Seeding comes right before the chest is built and opened, so the chest's draw is the
        // first one after it. Anything on the way that took a random number would shift the
        // results.
        engine::Random::InitState(draw.seed);
        ChestBoxManager& chest = Chest({15.0f, 3.5f, 0.0f});
        chest.OnTriggerEnter(ColliderOf(Arrow({0.0f, 20.0f, 0.0f}, {1.0f, 20.0f, 0.0f}, false)));
        ASSERT_FALSE(powerUps->awards.empty());
        // Awards pile up over the loop, so the newest one belongs to the current seed.
        EXPECT_EQ(powerUps->awards.back().type, draw.type) << "seed " << draw.seed;
    }
}

class LowBoundaryTest : public FieldPropsTest {
protected:
    void SetUp() override {
        FieldPropsTest::SetUp();
        // Built after the shared set-up and before the test's own objects, so whatever a test
        // drops has the boundary waiting below it.
        game::LowBoundaryTemplate::Build(host.CreateObject("LowBoundary"));
    }
};

TEST_F(LowBoundaryTest, FallenProjectileGoesBackToItsPoolAndIsNamedInTheLog) {
    // Launched straight down from y -1 at 20 m/s, the arrow could cover 10 m in the half second
    // stepped, enough to reach the boundary.
    NormalArrow& arrow = Arrow({0.0f, -1.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, true);
    // Counted while the arrow is already out of the pool, so its return shows as exactly one more.
    const std::size_t freeBefore =
        game::UniversalPoolManager::Instance->FreeCount(game::ArrowPoolTemplate::kName);
    // Clearing first means that the arrow's name can only come from the fall and not from its
    // launch.
    log->Clear();
    StepSeconds(0.5);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_EQ(game::UniversalPoolManager::Instance->FreeCount(game::ArrowPoolTemplate::kName),
              freeBefore + 1);
    EXPECT_TRUE(log->Has(arrow.gameObject().name));
    EXPECT_FALSE(IsListed(arrow)) << "its volley does not wait for it";
}

TEST_F(LowBoundaryTest, AnythingElseThatFallsInStaysOff) {
    engine::GameObject& crate = host.CreateObject("crate");
    // Well to the side and already below the ground's surface, so it falls freely by its own
    // gravity. A second gives it about 5 m.
    crate.transform().SetPosition({40.0f, -2.0f, 3.0f});
    crate.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
    crate.AddComponent<engine::Rigidbody>();
    StepSeconds(1.0);
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_TRUE(log->Has("crate"));
}

TEST_F(LowBoundaryTest, EveryLevelLiesAboveOne) {
    game::LevelLayout layout;
    layout.name = "any";
    // One castle part is enough, since the boundary must be there whatever the layout holds.
    layout.enemyCastle.parts = {castle_doubles::FourSlotPart(20.0f, false)};
    // The enemy info only points to the power data, so the link is made before the template uses
    // it.
    enemyInfo.enemyPowerSo = &enemyPower;
    const std::unique_ptr<engine::Prefab> level = game::MakeLevelTemplate(layout, enemyInfo);
    engine::GameObject& root = engine::Instantiate(*level);
    const engine::Transform* boundary = root.transform().Find("LowBoundary");
    ASSERT_NE(boundary, nullptr);
    ASSERT_NE(boundary->gameObject().GetComponent<game::LowBoundaryManager>(), nullptr);
    const engine::Bounds volume =
        boundary->gameObject().GetComponent<engine::BoxCollider>()->bounds();
    // The highest point of the volume is what counts: if it reached up into the ground, things
    // lying there could be taken for fallen ones.
    EXPECT_LT(volume.max().y, -2.0f) << "below the ground's underside";
    // Extents are half sizes, so this asks for a boundary more than 600 m long.
    EXPECT_GT(volume.extents.x, 300.0f) << "past the ground's ends";
}

}  // namespace
