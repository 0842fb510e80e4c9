// The trajectory preview: the row of dots, its placement along the flight, the force
// percentages, the castle parts the dots collect through real trigger contacts, the
// previous-shot row, the authored values, and the preview in the game scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/aiming/TrajectoryDot.h"
#include "game/aiming/TrajectoryFixture.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameManager.h"
#include "game/match/LevelManager.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using trajectory_doubles::SmallPreview;
using trajectory_doubles::TrajectoryFixture;

const Vector2 kFlat{8.0f, 0.0f};  // thrown flat, for the collecting tests

// The full length of the gravity vector, not its y part, because the preview is expected to pull
// the dots straight down by that length even when gravity is tilted.
float Gravity() {
    return glm::length(engine::Physics::gravity());
}

// Where the flight from `spawn` with velocity `force` is after `t` seconds, in the plane z = 0.
Vector3 FlightAt(Vector3 spawn, Vector2 force, float t) {
    // The spawn's z is dropped: the flight is drawn in the plane z = 0 wherever the throw starts.
    // With gravity 10, spawn (-2, 4.5) and force (12, 9), t = 0.05 gives x = -2 + 0.6 = -1.4 and y
    // = 4.5 + 0.45 - 0.0125 = 4.9375.
    return {spawn.x + t * force.x, spawn.y + t * force.y - 0.5f * Gravity() * t * t, 0.0f};
}

// Compares each axis on its own with an absolute tolerance. The checks do not stop the test, so a
// loop over the dots reports each one that is off, told apart by `what`.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Reads the colour through the dot component's own renderer reference, so the object must carry a
// TrajectoryDot whose spriteRenderer is set.
engine::Color SpriteColor(engine::Transform& dot) {
    return dot.gameObject().GetComponent<game::TrajectoryDot>()->spriteRenderer->color;
}

// ---- the row made on the first frame -------------------------------------------------------

struct RowCase {
    const char* name;
    int dotsNumber;
    int dotMaxShowingNumber;
    float dotMaxScale;
    float dotMinScale;
    // One expected scale per dot made, so its length has to equal dotsNumber.
    std::vector<float> scales;
    int visibleDots;  // the first ones; the rest are transparent
};

// The fixture already brings in the gtest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base.
class TrajectoryRowTest : public TrajectoryFixture,
                          public ::testing::WithParamInterface<RowCase> {};

TEST_P(TrajectoryRowTest, ShrinksTheShownDotsAndHidesTheRest) {
    const RowCase& row = GetParam();
    game::TrajectorySettings settings = SmallPreview();
    settings.dotsNumber = row.dotsNumber;
    settings.dotMaxShowingNumber = row.dotMaxShowingNumber;
    settings.dotMaxScale = row.dotMaxScale;
    settings.dotMinScale = row.dotMinScale;
    Build(settings);
    // Fatal on purpose: the loop below indexes row.scales by dot number and would run past its end
    // if the preview made more dots than the row lists.
    ASSERT_EQ(dotCount(), static_cast<int>(row.scales.size()));
    for (int i = 0; i < dotCount(); ++i) {
        const float expected = row.scales[static_cast<std::size_t>(i)];
        // The scale is checked for the hidden dots too, since they exist and keep a scale although
        // they are transparent.
        ExpectNear(dot(i).localScale(), Vector3(expected), "dot " + std::to_string(i));
        const engine::Color color = SpriteColor(dot(i));
        if (i < row.visibleDots) {
            EXPECT_EQ(color, settings.dotLook.color) << "dot " << i << " is seen";
        } else {
            EXPECT_EQ(color, (engine::Color{0.0f, 0.0f, 0.0f, 0.0f})) << "dot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trajectory, TrajectoryRowTest,
    ::testing::Values(RowCase{"TenDotsFourShrinking",
                              10,
                              4,
                              1.0f,
                              0.3f,
                              {1.0f, 0.75f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
                              5},
                      RowCase{"StopsAtTheFirstScaleNotAboveTheMinimum",
                              6,
                              4,
                              1.0f,
                              0.6f,
                              {1.0f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f},
                              5},
                      RowCase{"NoShrinkingPart", 3, 0, 0.8f, 0.2f, {0.8f, 0.8f, 0.8f}, 1},
                      RowCase{"NoDots", 0, 0, 1.0f, 0.3f, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(TrajectoryFixture, FirstFrameLeavesBothRowsHiddenAndNotCollecting) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    EXPECT_FALSE(preview.dotsParent->activeSelf());
    EXPECT_FALSE(preview.dotsPreviousParent->activeSelf());
    EXPECT_FALSE(preview.isTakeCollidedCastles);
    EXPECT_TRUE(preview.castles.empty());
    // The previous row is as long as dotMaxShowingNumber, not dotsNumber, and its list and the
    // children of its parent object must agree.
    EXPECT_EQ(preview.previousDotsList.size(), 4u);
    EXPECT_EQ(preview.dotsPreviousParent->transform().childCount(), 4);
    // Contacts with the castle depend on this layer. The ignored cases further down show that a
    // part moved off it is no longer noticed.
    EXPECT_EQ(dot(0).gameObject().layer(), engine::Layers::NameToLayer("DotCollider"));
}

// ---- placement along the flight -------------------------------------------------------------

TEST_F(TrajectoryFixture, ZeroForcePutsEveryDotStraightBelowTheSpawn) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    // The spawn's z is not 0, so the check below also shows that the dots are brought into the
    // plane z = 0.
    const Vector3 spawn{3.0f, 4.5f, 2.0f};
    preview.UpdateDots(spawn, {0.0f, 0.0f});
    const float spacing = preview.dotSpacing;
    // Dot i stands at time (i + 1) * spacing, so no dot sits on the spawn point itself. Starting
    // at i * spacing would leave the first dot at the spawn's height and fail here.
    EXPECT_NEAR(dot(0).position().y, spawn.y - 0.5f * Gravity() * spacing * spacing, 1e-5f)
        << "the first dot one spacing into the fall";
    for (int i = 0; i < dotCount(); ++i) {
        const float t = static_cast<float>(i + 1) * spacing;
        ExpectNear(dot(i).position(), {spawn.x, spawn.y - 0.5f * Gravity() * t * t, 0.0f},
                   "dot " + std::to_string(i));
    }
}

TEST_F(TrajectoryFixture, DotsFollowTheFlightUnderTheWorldsGravityInThePlaneZZero) {
    // The length is sqrt(36 + 64) = 10. A preview reading only y would use 6, and its first dot at
    // 0.05 s would drop 0.0075 instead of 0.0125, far outside the tolerance. One applying the
    // whole vector would leave the plane z = 0.
    engine::Physics::SetGravity({0.0f, -6.0f, -8.0f});  // 10 long, not along y alone
    game::TrajectoryManager& preview = Build(SmallPreview());
    const Vector3 spawn{-2.0f, 4.5f, 1.5f};
    const Vector2 force{12.0f, 9.0f};
    preview.UpdateDots(spawn, force);
    // The expected positions are computed from the same helper, so its value is pinned before they
    // are trusted as a measure.
    ASSERT_FLOAT_EQ(Gravity(), 10.0f);
    for (int i = 0; i < dotCount(); ++i) {
        const float t = static_cast<float>(i + 1) * preview.dotSpacing;
        ExpectNear(dot(i).position(), FlightAt(spawn, force, t), "dot " + std::to_string(i));
    }
}

TEST_F(TrajectoryFixture, ShowingHidesThePowerUpBarOncePerShowing) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    preview.UpdateDots({0.0f, 4.5f, 0.0f}, {5.0f, 5.0f});
    // A changed force on a row already showing only moves the dots, so the count has to stay at 1.
    // Hiding the row is what arms the next count, which brings it to 2 below.
    preview.UpdateDots({0.0f, 4.5f, 0.0f}, {6.0f, 5.0f});
    EXPECT_TRUE(preview.dotsParent->activeSelf());
    EXPECT_EQ(powerUps->hides, 1) << "only the first frame of a drag shows the preview";
    preview.HideTrajectory();
    EXPECT_FALSE(preview.dotsParent->activeSelf());
    preview.UpdateDots({0.0f, 4.5f, 0.0f}, {6.0f, 5.0f});
    EXPECT_EQ(powerUps->hides, 2);
}

TEST_F(TrajectoryFixture, MakesNoObjectAfterTheFirstFrame) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    // Counted after Build, because both rows are made there. From here on the dots have to be
    // reused.
    const auto madeBefore = host.objectsCreated();
    for (int frame = 0; frame < 200; ++frame) {
        // The pull sweeps from 0 to 39 again and again, so the run covers zero force as well as
        // forces beyond the maximum of 20.
        const float pull = static_cast<float>(frame % 40);
        preview.UpdateDots({0.0f, 4.5f, 0.0f}, {pull, 0.5f * pull});
        // Frames 49, 99, 149 and 199 act as releases. The row is copied before it is hidden, and
        // the next frame shows it again, so showing, copying and hiding are all covered by the
        // object count.
        if (frame % 50 == 49) {
            preview.PreparePreviousDot();
            preview.HideTrajectory();
        }
        Step();
    }
    EXPECT_EQ(host.objectsCreated(), madeBefore);
    EXPECT_EQ(dotCount(), preview.dotsNumber);
}

// ---- force and percentage -------------------------------------------------------------------

struct PercentageCase {
    const char* name;
    float maxForce;
    Vector2 force;
    // The whole percentage expected both from the conversion and, after truncation, on the label.
    int percentage;
};

class TrajectoryPercentageTest : public TrajectoryFixture,
                                 public ::testing::WithParamInterface<PercentageCase> {};

TEST_P(TrajectoryPercentageTest, ConversionAndForceLabelAgree) {
    const PercentageCase& row = GetParam();
    game::TrajectorySettings settings = SmallPreview();
    settings.maxForce = row.maxForce;
    game::TrajectoryManager& preview = Build(settings);
    // Checked before any dot is placed, so the conversion is shown to depend on the force and
    // maxForce alone.
    EXPECT_EQ(preview.GetPercentageFromForceValue(row.force), row.percentage);

    preview.UpdateDots({0.0f, 4.5f, 3.0f}, row.force);
    // The exact count also means that building the preview must not write to the label. The size
    // is checked first because an empty list would let the loop below pass without comparing
    // anything.
    ASSERT_EQ(label->values.size(), static_cast<std::size_t>(settings.dotsNumber))
        << "refreshed once per dot";
    for (float shown : label->values) {
        // The label receives a float, so it is cut to a whole number before it is compared with
        // the conversion's result.
        EXPECT_EQ(static_cast<int>(shown), row.percentage);
    }
    // The input keeps the raw length while the label stops at 100: the force (300, 400) is stored
    // as 500.
    EXPECT_FLOAT_EQ(input->lastShootForce, glm::length(row.force)) << "unclamped";
}

// Half: the length of (6, 8) is 10, and 10 / 20 is 50 percent. 3.33 / 20 is 16.65 percent and must
// give 16, and 19.99 gives 99.95 and must give 99, so neither is rounded up. 20.01 would come out
// as 100 by truncation alone. It is the row with length 500, worth 2500 percent, that needs the
// upper limit.
INSTANTIATE_TEST_SUITE_P(
    Trajectory, TrajectoryPercentageTest,
    ::testing::Values(PercentageCase{"NoForce", 20.0f, {0.0f, 0.0f}, 0},
                      PercentageCase{"Half", 20.0f, {6.0f, 8.0f}, 50},
                      PercentageCase{"TruncatedTowardZero", 20.0f, {0.0f, 3.33f}, 16},
                      PercentageCase{"JustBelowMax", 20.0f, {0.0f, 19.99f}, 99},
                      PercentageCase{"ExactlyMax", 20.0f, {0.0f, 20.0f}, 100},
                      PercentageCase{"JustAboveMax", 20.0f, {20.01f, 0.0f}, 100},
                      PercentageCase{"FarAboveMax", 20.0f, {300.0f, 400.0f}, 100},
                      // 100 / 10.01 times 10.01 is a hair below 100 in floats.
                      PercentageCase{"ExactlyAnAwkwardMax", 10.01f, {10.01f, 0.0f}, 100}),
    [](const auto& info) { return info.param.name; });

TEST_F(TrajectoryFixture, ForceFromPercentageIsNotClamped) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    // The conversion is linear in maxForce: 50 percent of 20 is 10, and 150 percent is 30. Unlike
    // the opposite direction it has no upper limit, so a value above 100 does not survive a round
    // trip.
    EXPECT_FLOAT_EQ(preview.GetForceValueFromPercentage(50.0f), 10.0f);
    EXPECT_FLOAT_EQ(preview.GetForceValueFromPercentage(100.0f), 20.0f);
    EXPECT_FLOAT_EQ(preview.GetForceValueFromPercentage(150.0f), 30.0f);
}

// ---- collecting castle parts through trigger contacts --------------------------------------

// Twenty dots 0.05 s apart; thrown flat at 8 from 2.6 high, the dots at 0.5 to 0.7 s fall
// through a 2-high block standing 6 ahead.
class TrajectoryCollectingTest : public TrajectoryFixture {
protected:
    // The base set-up comes first because Build works on what it prepares. The tests then reach
    // the manager through the fixture's `trajectory` pointer.
    void SetUp() override {
        TrajectoryFixture::SetUp();
        game::TrajectorySettings settings = SmallPreview();
        settings.dotsNumber = 20;
        Build(settings);
    }
    // For a part at x = 10 the spawn is at x = 4, so the dots from 0.5 to 0.7 s stand at x = 8 to
    // 9.6. Changing the distance, the height or kFlat moves the dots that meet the block.
    static Vector3 SpawnBefore(const game::CastlePart& part) {
        return {part.transform().position().x - 6.0f, 2.6f, 0.0f};
    }
    // Only places the dots. Whether a touch is collected depends on ActiveDotCollision having been
    // called and on physics steps run afterwards.
    void AimAt(const game::CastlePart& part) { trajectory->UpdateDots(SpawnBefore(part), kFlat); }
    // Counts dot centres within the collider's bounds, by geometry alone. A test can thus confirm
    // its set-up without relying on the contact handling that it is about to check.
    int DotsInside(const game::CastlePart& part) {
        const engine::Bounds box =
            part.dotCollider->gameObject().GetComponent<engine::Collider>()->bounds();
        int inside = 0;
        for (int i = 0; i < dotCount(); ++i) {
            inside += box.Contains(dot(i).position()) ? 1 : 0;
        }
        return inside;
    }
    // Compares addresses, so it finds this very part and not another one with equal values.
    bool Listed(const game::CastlePart& part) const {
        for (const auto& listed : trajectory->castles) {
            if (listed == &part) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TrajectoryCollectingTest, PartTouchedBySeveralDotsIsListedOnce) {
    game::CastlePart& part = AddCastlePart(10.0f);
    AimAt(part);
    // With fewer dots inside, a single entry in the list would say nothing about repeated touches
    // being merged.
    ASSERT_GE(DotsInside(part), 3);
    // The dots already overlap the part when collecting is switched on. The contacts reach the
    // manager during the steps that follow.
    trajectory->ActiveDotCollision();
    Step(5);  // the 0.1 s a release leaves for collecting
    ASSERT_EQ(trajectory->castles.size(), 1u);
    EXPECT_TRUE(trajectory->castles[0] == &part);
}

TEST_F(TrajectoryCollectingTest, PartsKeepTheOrderTheyWereFirstTouchedIn) {
    // The parts are 12 apart and a row reaches 8 past its spawn: aimed at the far part it covers x
    // = 16.4 to 24, aimed at the near one 4.4 to 12. Each aim therefore stays clear of the other
    // part.
    game::CastlePart& near = AddCastlePart(10.0f);
    game::CastlePart& far = AddCastlePart(22.0f);
    // The far part is touched first although it was added second, so a list kept in order of
    // creation or of distance would fail.
    AimAt(far);
    Step();  // the dots settle before collecting starts
    trajectory->ActiveDotCollision();
    Step(2);
    AimAt(near);
    Step(2);
    // A second visit to the far part must neither add it again nor move it behind the near one.
    AimAt(far);
    Step(2);
    ASSERT_EQ(trajectory->castles.size(), 2u);
    EXPECT_TRUE(trajectory->castles[0] == &far);
    EXPECT_TRUE(trajectory->castles[1] == &near);
}

TEST_F(TrajectoryCollectingTest, TouchesWhileNotCollectingAddNothingAndLogTheName) {
    game::CastlePart& part = AddCastlePart(10.0f);
    AimAt(part);
    Step(5);
    EXPECT_TRUE(trajectory->castles.empty());
    // The log line proves that the contact did happen, so the empty list comes from the refusal
    // and not from dots that missed the part.
    EXPECT_TRUE(log->Has(engine::LogSeverity::Info, "dotCollider"));
    trajectory->AddToCastleList(part);
    EXPECT_TRUE(trajectory->castles.empty()) << "a direct call is refused as well";
}

TEST_F(TrajectoryCollectingTest, HidingStopsCollecting) {
    game::CastlePart& part = AddCastlePart(10.0f);
    AimAt(part);
    trajectory->ActiveDotCollision();
    // Called before any physics step, so no contact has been collected yet. The five steps below
    // would be enough to list the part if collecting were still on.
    trajectory->HideTrajectory();
    EXPECT_FALSE(trajectory->isTakeCollidedCastles);
    Step(5);
    EXPECT_TRUE(trajectory->castles.empty());
}

TEST_F(TrajectoryCollectingTest, CastleTagWithoutAPartLogsTheError) {
    // The stray object has the tag, the layer and a trigger like a part's collider but no
    // CastlePart behind it, so the contact gets as far as looking up the part and fails there.
    engine::GameObject& stray = host.CreateObject("stray");
    stray.tag = "Castle";
    stray.SetLayer(engine::Layers::NameToLayer("DotCollider"));
    stray.transform().SetPosition({10.0f, 1.0f, 0.0f});
    engine::BoxCollider& box = stray.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    // Centred on (10, 1), the box spans x = 8 to 12 and y = 0 to 2. The spawn at x = 4 is again 6
    // before it, so the dots pass through it as they do through a part.
    box.SetSize({4.0f, 2.0f, 2.0f});
    trajectory->UpdateDots({4.0f, 2.6f, 0.0f}, kFlat);
    trajectory->ActiveDotCollision();
    Step(5);
    EXPECT_TRUE(trajectory->castles.empty());
    EXPECT_TRUE(log->Has(engine::LogSeverity::Error, "castle script is null"));
}

struct IgnoredCase {
    const char* name;
    // Receives the object that holds the part's trigger, not the part itself, and alters one
    // property of it.
    std::function<void(engine::GameObject& dotCollider)> change;
};

class TrajectoryIgnoredTest : public TrajectoryCollectingTest,
                              public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(TrajectoryIgnoredTest, PartIsNeitherListedNorLogged) {
    game::CastlePart& part = AddCastlePart(10.0f);
    // Changed before the dots are aimed and before any step, so no contact can be made with the
    // part in its original state.
    GetParam().change(part.dotCollider->gameObject());
    AimAt(part);
    trajectory->ActiveDotCollision();
    Step(5);
    EXPECT_FALSE(Listed(part));
    // Collecting is on, so a missing entry alone would not show where the contact ended. Without
    // either log line, the contact was dropped before the part was looked up.
    EXPECT_FALSE(log->Has(engine::LogSeverity::Info, "dotCollider"));
    EXPECT_FALSE(log->Has(engine::LogSeverity::Error, "castle script is null"));
}

// The first two rows keep the Castle tag and change only the layer, the last keeps the layer and
// changes only the tag. Each condition is thus shown to be needed by itself.
INSTANTIATE_TEST_SUITE_P(
    Trajectory, TrajectoryIgnoredTest,
    ::testing::Values(
        // As during the enemy's own volley: its parts leave the preview's layer.
        IgnoredCase{
            "OnTheCastlesOwnLayer",
            [](engine::GameObject& o) { o.SetLayer(engine::Layers::NameToLayer("EnemyCastle")); }},
        IgnoredCase{"OnTheDefaultLayer", [](engine::GameObject& o) { o.SetLayer(0); }},
        IgnoredCase{"NotTaggedCastle", [](engine::GameObject& o) { o.tag = "Untagged"; }}),
    [](const auto& info) { return info.param.name; });

// ---- the previous shot's row ----------------------------------------------------------------

TEST_F(TrajectoryFixture, PreviousRowCopiesScaleAndLocalPositionAndIsFainter) {
    game::TrajectoryManager& preview = Build(SmallPreview());
    preview.UpdateDots({-3.0f, 4.5f, 0.0f}, {14.0f, 9.0f});
    // Has to follow UpdateDots, as it copies the dots from where they stand at the time of the
    // call.
    preview.PreparePreviousDot();
    ASSERT_EQ(preview.previousDotsList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const engine::Transform& previous = *preview.previousDotsList[static_cast<std::size_t>(i)];
        const std::string what = "previous dot " + std::to_string(i);
        ExpectNear(previous.localScale(), dot(i).localScale(), what);
        ExpectNear(previous.localPosition(), dot(i).localPosition(), what);
        // Equal local positions give equal world positions only if the parents of both rows are
        // placed alike. This check catches one parent being moved without the other.
        ExpectNear(previous.position(), dot(i).position(), what + ": the rows share a placement");
    }
    EXPECT_FALSE(preview.dotsPreviousParent->activeSelf()) << "the HUD shows it";
    // The row is inactive at this point, so the search is told to include inactive objects.
    // Without `true` it could come back empty.
    const auto* sprite =
        preview.previousDotsList[0]->gameObject().GetComponentInChildren<engine::SpriteRenderer>(
            true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->color.a, SmallPreview().dotLook.previousAlpha);
}

TEST_F(TrajectoryFixture, PreviousRowLongerThanThePreviewCopiesWhatExists) {
    game::TrajectorySettings settings = SmallPreview();
    // Two dots are made while the previous row still has four, so copying by the length of the
    // previous row would read past the end of the preview.
    settings.dotsNumber = 2;
    game::TrajectoryManager& preview = Build(settings);
    preview.UpdateDots({0.0f, 4.5f, 0.0f}, {10.0f, 10.0f});
    preview.PreparePreviousDot();
    ASSERT_EQ(preview.previousDotsList.size(), 4u);
    // Index 1 is the last dot with a source. Index 3 has none and must stay at its parent's
    // origin.
    ExpectNear(preview.previousDotsList[1]->localPosition(), dot(1).localPosition(), "copied");
    ExpectNear(preview.previousDotsList[3]->localPosition(), Vector3(0.0f), "nothing to copy");
}

// ---- authored values ------------------------------------------------------------------------

const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

TEST(TrajectoryShippedSettingsTest, ShippedValuesLoadWithTheirTemplates) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(kShipped, problems);
    // The message shows the first problem found. The empty check is needed because front() on an
    // empty vector is undefined.
    ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
    const game::TrajectorySettings& settings = assets->trajectorySettings;
    EXPECT_FLOAT_EQ(settings.maxForce, 24.0f);
    // Strictly greater, since one dot more than dotMaxShowingNumber is seen, as in the row cases
    // above.
    EXPECT_GT(settings.dotsNumber, settings.dotMaxShowingNumber);
    EXPECT_GT(settings.dotSpacing, 0.0f);
    EXPECT_LE(settings.dotMinScale, settings.dotMaxScale);
    ASSERT_NE(assets->trajectoryDotTemplate, nullptr);
    ASSERT_NE(assets->previousDotTemplate, nullptr);
    EXPECT_NE(assets->trajectoryDotTemplate->Template().GetComponent<game::TrajectoryDot>(),
              nullptr);
}

struct BadValueCase {
    const char* name;
    std::function<void(nlohmann::json& trajectory)> change;
    // Only the beginning of the text is compared, so an entry may stop early, for example before
    // an upper limit.
    std::string expected;  // how the one problem line goes on after the file name
};

class TrajectorySettingsTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(TrajectorySettingsTest, NamesTheBadFieldAndLoadsNothing) {
    testing_support::TempFolder temp;
    // The whole asset folder is copied because Load reads a complete one. The edit then touches
    // only the copy, and the single broken field is the only difference from a folder that loads.
    fs::copy(kShipped, temp.path(), fs::copy_options::recursive);
    const fs::path file = temp.path() / "config" / "aiming.json";
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing and emptied.
    nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
    // operator[] yields a reference into the document, so the case edits it in place.
    GetParam().change(document["trajectoryManager"]);
    // The temporary output stream is flushed and closed at the semicolon, so Load below reads the
    // finished file.
    std::ofstream(file) << document.dump(2);
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(temp.path(), problems), nullptr);
    // Exactly one problem: a bad field must not set off further messages about fields that depend
    // on it.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    // rfind with start position 0 can match only at the very beginning, which makes this a "starts
    // with" check on the file path and the expected text.
    EXPECT_EQ(problems[0].rfind(file.string() + ": " + GetParam().expected, 0), 0u) << problems[0];
}

// The two cases that break a relation between fields derive the bad value from the loaded one,
// dotsNumber + 1 and half of dotMinScale, so they do not depend on the exact shipped numbers.
INSTANTIATE_TEST_SUITE_P(
    Trajectory, TrajectorySettingsTest,
    ::testing::Values(
        BadValueCase{"NoForce", [](nlohmann::json& t) { t["maxForce"] = 0; },
                     "field \"trajectoryManager.maxForce\": expected a number from 1 to 1000"},
        BadValueCase{
            "NegativeCount", [](nlohmann::json& t) { t["dotsNumber"] = -1; },
            "field \"trajectoryManager.dotsNumber\": expected a whole number from 0 to 1000"},
        BadValueCase{
            "MoreShownThanMade",
            [](nlohmann::json& t) { t["dotMaxShowingNumber"] = t["dotsNumber"].get<int>() + 1; },
            "field \"trajectoryManager.dotMaxShowingNumber\": expected a count not "
            "above dotsNumber"},
        BadValueCase{
            "LargestBelowSmallest",
            [](nlohmann::json& t) { t["dotMaxScale"] = t["dotMinScale"].get<float>() / 2.0f; },
            "field \"trajectoryManager.dotMaxScale\": expected a number not below "
            "dotMinScale"},
        BadValueCase{"NoSpacing", [](nlohmann::json& t) { t["dotSpacing"] = 0.0; },
                     "field \"trajectoryManager.dotSpacing\": expected a number from 0.001"},
        BadValueCase{"OpaquePastAlpha",
                     [](nlohmann::json& t) { t["dotLook"]["previousAlpha"] = 2; },
                     "field \"trajectoryManager.dotLook.previousAlpha\": expected a number from "
                     "0 to 1"},
        BadValueCase{"NoLook", [](nlohmann::json& t) { t.erase("dotLook"); },
                     "field \"trajectoryManager.dotLook\""}),
    [](const auto& info) { return info.param.name; });

// ---- the game scene -------------------------------------------------------------------------

// The game scene from the shipped assets with a physics world, at the player's first volley.
class TrajectoryGameSceneTest : public testing_support::SceneFixture {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so the tests can use the singletons
    // without checking them. The spawn position is set only after the archers have settled, and
    // the match starts after that, with one more step for the volley to be readied.
    void SetUp() override {
        ASSERT_TRUE(shipped.LoadGameScene(host));
        Step(10);  // the archers take their places
        game::PlayerCastleManager::Instance->SetTrajectorySpawnPosition();
        game::GameManager::Instance->GameStart();
        Step();
        ASSERT_TRUE(registry().levelManager->isPlayerInput) << "the player's volley is readied";
    }
    // Valid only once the scene has been loaded, as Instance is dereferenced without a check.
    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    static game::TrajectoryManager& trajectory() { return *registry().trajectoryManager; }

    // Declared before the two references below, which are bound to its members during
    // construction. `assets` refers to the pointer itself and not to the loaded object, so it
    // follows whatever the pointer holds later.
    testing_support::ShippedAssets shipped;
    std::unique_ptr<game::GameAssets>& assets = shipped.assets;
    engine::PreferenceStore& store = shipped.store;
    engine::PhysicsWorld world{host};
};

TEST_F(TrajectoryGameSceneTest, TrajectoryHasItsRows) {
    const game::TrajectorySettings& settings = assets->trajectorySettings;
    EXPECT_EQ(trajectory().dotsParent->transform().childCount(), settings.dotsNumber);
    EXPECT_EQ(trajectory().dotsPreviousParent->transform().childCount(),
              settings.dotMaxShowingNumber);
    EXPECT_FALSE(trajectory().dotsParent->activeSelf()) << "nothing dragged yet";
    // The registry must point at the very object that the manager shows and hides, not at a copy
    // of it.
    EXPECT_TRUE(registry().trajectoryDot == trajectory().dotsParent);
}

// The velocity angle of the flatter flight at `speed` from `from` through `to`.
float LowAngleThrough(Vector3 from, Vector3 to, float speed) {
    // Putting the target into the flight equation gives tan(angle) = (v² ± sqrt(v⁴ - g(g dx² + 2
    // dy v²))) / (g dx), and the minus sign picks the flatter flight. With g = 10, speed 10, dx =
    // 5 and dy = 0 the root is 10000 - 2500 = 7500, so the tangent is (100 - 86.6) / 50 = 0.268,
    // about 15 degrees. dx must not be 0, and z is ignored.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float g = Gravity();
    const float v2 = speed * speed;
    const float root = v2 * v2 - g * (g * dx * dx + 2.0f * dy * v2);
    // A fatal check cannot be used in a function that returns a value, so the code goes on after a
    // failure. Limiting the root to 0 keeps sqrt from returning NaN.
    EXPECT_GE(root, 0.0f) << "out of reach";
    return std::atan((v2 - std::sqrt(std::max(root, 0.0f))) / (g * dx));
}

TEST_F(TrajectoryGameSceneTest, PreviewAtSeventyPercentReachesTheEnemyCastle) {
    const game::EnemyCastleManager& enemy = *registry().enemyCastleManager;
    ASSERT_FALSE(enemy.castleParts.empty());
    const game::CastlePart& target = *enemy.castleParts.front();
    // Aims at the middle of the trigger that the dots have to touch, which need not be where the
    // part's own transform is.
    const Vector3 aimPoint =
        target.dotCollider->gameObject().GetComponent<engine::Collider>()->bounds().center;
    const Vector3 spawn =
        game::PlayerCastleManager::Instance->playerTrajectorySpawnTransform->position();
    // With the shipped maximum of 24 this is 16.8.
    const float speed = trajectory().GetForceValueFromPercentage(70.0f);
    const float angle = LowAngleThrough(spawn, aimPoint, speed);

    trajectory().UpdateDots(spawn, speed * Vector2(std::cos(angle), std::sin(angle)));
    Step();  // the dots settle where the drag left them
    trajectory().ActiveDotCollision();
    Step(5);  // the 0.1 s between the release and the shot

    // Fatal because the loop below would pass on an empty list without checking a single part.
    ASSERT_FALSE(trajectory().castles.empty());
    for (const auto& part : trajectory().castles) {
        const bool enemyPart = std::find(enemy.castleParts.begin(), enemy.castleParts.end(),
                                         part) != enemy.castleParts.end();
        EXPECT_TRUE(enemyPart) << "only the enemy's parts are on the preview's layer";
    }
}

}  // namespace
