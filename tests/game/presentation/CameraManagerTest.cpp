// The camera switching: the start camera until Play, the castle view while a side aims, the
// follow view while a volley flies, and the return at the first of the far-castle test and the
// last projectile leaving play; the shake of the castle view; the camera settings' checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "game/GameAssets.h"
#include "game/GameScene.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/PlayTurn.h"
#include "game/presentation/CameraConfigReader.h"
#include "game/presentation/CameraFixture.h"

namespace {

using camera_support::CameraFixture;
using game::PlayTurn;

// Checks which virtual camera is live and which castle parts the group frames as a match goes on,
// in a small scene and then in the shipped one. A match test plays past the pan, launches a
// volley, flies it to a given x and then looks at the view, the far-castle flag and the recorded
// SpawnArrows calls that mark the start of a turn. Waits are fractions of kBowTurnWait and
// kShakeTime, so the order of events is tested and not the tuned lengths. The settings tests need
// no scene: they change a JSON text, read it and compare the problem lines.
class CameraManagerTest : public CameraFixture {};

TEST_F(CameraManagerTest, BeforePlayTheWindowShowsTheStartCamera) {
    Step(3);
    // An active camera need not be the live one: the castle view is on here too, and the start
    // camera shows only because it ranks first. Without this check the test could pass with the
    // castle view simply switched off.
    ASSERT_TRUE(CastleViewOn()) << "the castle view waits active behind the start camera";
    EXPECT_EQ(Live(), registry().startCamera.Get());
    const engine::Camera& main = *registry().mainCamera;
    EXPECT_EQ(main.transform().position(), registry().startCamera->transform().position());
    EXPECT_FLOAT_EQ(main.fieldOfView, settings.startCamera.fieldOfView);
    EXPECT_TRUE(engine::Camera::main() == &main) << "the renderer draws from it";
}

// Play has two effects that are checked apart: the groups and the active flags are read straight
// after the call, the live camera and the main camera's position only after a step.
TEST_F(CameraManagerTest, PlayFillsBothCastleGroupsAndHandsOverToTheCastleView) {
    // Leftovers of the wrong size: the groups are replaced, not appended to.
    registry().targetGroupPlatform->SetEmptyTargets(5);
    registry().tutorialEnemyPlatform->SetEmptyTargets(1);
    cameras().OnGameStartResponse();
    EXPECT_EQ(Framed(*registry().targetGroupPlatform), PartsOf(player()));
    EXPECT_EQ(Framed(*registry().tutorialEnemyPlatform), PartsOf(enemy()));
    for (const auto* group :
         {&*registry().targetGroupPlatform, &*registry().tutorialEnemyPlatform}) {
        for (const engine::CameraTarget& target : group->targets()) {
            EXPECT_FLOAT_EQ(target.weight, 1.0f);
            EXPECT_FLOAT_EQ(target.radius, 1.0f);
        }
    }
    // The start camera has to go off, because it outranks the castle view; left on, it would stay
    // live however the castle view was set.
    EXPECT_FALSE(IsOn(registry().startCamera));
    EXPECT_TRUE(CastleViewOn());
    Step();
    EXPECT_EQ(Live(), registry().platformVirtualCameraPlatform.Get());
    EXPECT_EQ(registry().mainCamera->transform().position(),
              registry().platformVirtualCameraPlatform->transform().position());
    // The number ties the view to the castle itself. The check above only compares two cameras and
    // would hold even if both stood in the wrong place.
    EXPECT_NEAR(registry().mainCamera->transform().position().x, -2.75f, 1e-4f)
        << "centred on the player's two parts";
}

TEST_F(CameraManagerTest, LaunchHandsTheViewToTheVolley) {
    PlayThroughThePan();
    // The turn passed in is the side that shoots next, so EnemyTurn here means a volley of the
    // player, starting near the player's castle at x = 2.
    Launch(PlayTurn::EnemyTurn, 2.0f);
    EXPECT_TRUE(cameras().isCheckBoundary);
    EXPECT_FALSE(CastleViewOn());
    EXPECT_EQ(Live(), registry().arrowVirtualCamera.Get());
    // x = 12 is 14 short of the enemy castle at 26, far outside the offset of 4, so the follow
    // view stays live and can be compared with the flight.
    FlyTo(12.0f);
    EXPECT_FLOAT_EQ(FollowViewX(), 12.0f);
    EXPECT_FLOAT_EQ(registry().mainCamera->transform().position().x, 12.0f);
}

// One side's volley ended by the follow view nearing the far castle.
struct FarCastleCase {
    const char* name;
    // Read this as the opposite of the shooter: the PlayerVolley case carries EnemyTurn.
    PlayTurn nextSide;  // as the shot sets it: the other side
    float fromX;
    float shortX;  // not yet near the far castle
    float nearX;   // within distanceOffset of it
    // Restates nextSide as a flag, so the two must agree in each case. It picks both the castle
    // expected in the group and the SpawnArrows call that is counted.
    bool enemyShootsNext;
};

class CameraFarCastleTest : public CameraFixture,
                            public ::testing::WithParamInterface<FarCastleCase> {};

// Follows one volley through three moments: just short of the far castle, at it, and through the
// wait before the next turn. The calls are counted several times on the way, because a turn
// started twice or too early would leave the cameras looking right.
TEST_P(CameraFarCastleTest, ReturnsToTheNextShootersCastleAndStartsItsTurnAWaitLater) {
    const FarCastleCase& volley = GetParam();
    PlayThroughThePan();
    Launch(volley.nextSide, volley.fromX);
    // Half a unit outside the limit: 26 - 21.5 = 4.5 for the player's volley and 4.5 - 0 for the
    // enemy's, both more than 4. It shows that the return depends on the distance and not on the
    // launch or the flight alone.
    FlyTo(volley.shortX);
    EXPECT_FALSE(CastleViewOn()) << "still short of the far castle";
    EXPECT_TRUE(cameras().isCheckBoundary);
    FlyTo(volley.nearX);
    EXPECT_FALSE(cameras().isCheckBoundary);
    EXPECT_TRUE(CastleViewOn());
    EXPECT_EQ(Live(), registry().platformVirtualCameraPlatform.Get());
    // The follow view stays on under the castle view, so the return works by rank. At the next
    // launch it is enough for the castle view to go off.
    EXPECT_TRUE(IsOn(registry().arrowVirtualCamera)) << "outranked, not switched off";
    EXPECT_EQ(Framed(*registry().targetGroupPlatform),
              volley.enemyShootsNext ? PartsOf(enemy()) : PartsOf(player()));
    // The list is emptied by the crossing itself, although nothing has removed the projectile from
    // it.
    EXPECT_TRUE(registry().levelManager->thrownArrows.empty());
    const std::string readied = volley.enemyShootsNext ? "enemy.SpawnArrows" : "player.SpawnArrows";
    // The last projectile leaving play later finds the castle view back and changes nothing:
    // the turn still starts a full wait after the crossing, not after the removal.
    StepSeconds(kBowTurnWait * 0.5);
    // Makes the call by hand at half a wait. Had it restarted the wait, the turn would start at
    // 1.5 waits, and the count of 1 expected at 1.25 waits would fail.
    cameras().CheckIfCameraReset();
    StepSeconds(kBowTurnWait * 0.25);
    EXPECT_EQ(CallCount(readied), 0);
    StepSeconds(kBowTurnWait * 0.5);
    EXPECT_EQ(CallCount(readied), 1);
    // Runs on to 2.25 waits after the crossing, past the 1.5 at which a second start set off by
    // the call above would have come.
    StepSeconds(kBowTurnWait);
    EXPECT_EQ(CallCount(readied), 1) << "one turn start";
}

// The near values lie exactly on the limit, 26 - 22 = 4 and 4 - 0 = 4, so a distance equal to the
// offset already counts as near. The two cases mirror each other and so also check that the
// distance works in both directions of flight. The names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sides, CameraFarCastleTest,
    // The castles stand at x = 0 and x = 26, and the view must come within 4 of the far one.
    ::testing::Values(FarCastleCase{"PlayerVolley", PlayTurn::EnemyTurn, 2.0f, 21.5f, 22.0f, true},
                      FarCastleCase{"EnemyVolley", PlayTurn::PlayerTurn, 26.0f, 4.5f, 4.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A volley can end in two ways, and here both happen to the same one: first the last projectile
// leaves play, then the follow view crosses the limit. The crossing must replace the pending turn
// start and not add a second one.
TEST_F(CameraManagerTest,
       VolleyEndedByItsLastProjectileReturnsAtOnceAndALateCrossingRestartsTheWait) {
    PlayThroughThePan();
    Launch(PlayTurn::EnemyTurn, 2.0f);
    FlyTo(15.0f);  // falls short of the enemy castle
    // Taking out the last projectile brings the castle view back within the call. x = 15 is 11
    // away from the enemy castle, so the far-castle test cannot be the cause.
    registry().levelManager->RemoveFromThrownArrows(*projectile);
    EXPECT_TRUE(CastleViewOn());
    EXPECT_EQ(Framed(*registry().targetGroupPlatform), PartsOf(enemy()));
    EXPECT_TRUE(cameras().isCheckBoundary) << "the far-castle test keeps running";
    Step();
    EXPECT_EQ(Live(), registry().platformVirtualCameraPlatform.Get());
    // The follow view, still framing the group, crosses half a wait later: the castle group
    // is filled again and the pending turn start moves to a full wait after the crossing.
    StepSeconds(kBowTurnWait * 0.5);
    // Without an entry the list would already be empty, and the check after the crossing would
    // prove nothing.
    registry().levelManager->AddToThrownArrows(*projectile);  // one more in the list
    FlyTo(23.0f);
    EXPECT_FALSE(cameras().isCheckBoundary);
    EXPECT_TRUE(registry().levelManager->thrownArrows.empty()) << "emptied once more";
    // 0.5 + 0.75 = 1.25 waits have now passed since the removal but only 0.75 since the crossing,
    // so a start at this point could only come from the first wait.
    StepSeconds(kBowTurnWait * 0.75);
    EXPECT_EQ(CallCount("enemy.SpawnArrows"), 0) << "the first wait would have ended by now";
    // Now 1.25 waits after the crossing: the moved start has come, and a count of 1 rules out that
    // the first one came as well.
    StepSeconds(kBowTurnWait * 0.5);
    EXPECT_EQ(CallCount("enemy.SpawnArrows"), 1);
}

TEST_F(CameraManagerTest, RemovalWhileTheCastleViewIsOnChangesNothing) {
    // Before any launch the castle view is on: a projectile leaving play (a test shot, a
    // projectile of a volley that ended already) starts no turn.
    registry().levelManager->AddToThrownArrows(*projectile);
    // Empties the list, which ends a volley in the test above. With the castle view on it must
    // not, or a stray shot would hand the turn over.
    registry().levelManager->RemoveFromThrownArrows(*projectile);
    // Two full waits, so that even a late turn start would be counted. Both sides are added up
    // because neither may begin.
    StepSeconds(kBowTurnWait * 2);
    EXPECT_EQ(CallCount("enemy.SpawnArrows") + CallCount("player.SpawnArrows"), 0);
}

// A crossing clears isCheckBoundary, so without being set again at each launch the flag would let
// only the first volley of a match end at the far castle. The second volley here flies the other
// way, from 26 to 3.
TEST_F(CameraManagerTest, EveryLaunchArmsTheFarCastleTestAgain) {
    PlayThroughThePan();
    Launch(PlayTurn::EnemyTurn, 2.0f);
    FlyTo(22.0f);
    // The second launch means something only if the first crossing cleared the flag and the
    // enemy's turn has begun, so these two checks stop the test when they fail.
    ASSERT_FALSE(cameras().isCheckBoundary);
    StepSeconds(kBowTurnWait);
    ASSERT_EQ(CallCount("enemy.SpawnArrows"), 1);
    Launch(PlayTurn::PlayerTurn, 26.0f);
    EXPECT_TRUE(cameras().isCheckBoundary);
    EXPECT_FALSE(CastleViewOn());
    FlyTo(3.0f);
    EXPECT_TRUE(CastleViewOn());
    EXPECT_EQ(Framed(*registry().targetGroupPlatform), PartsOf(player()));
    StepSeconds(kBowTurnWait);
    EXPECT_EQ(CallCount("player.SpawnArrows"), 1);
}

TEST_F(CameraManagerTest, FollowViewFramesItsGroupForFollowAndLookAt) {
    // Both targets are cleared first, so that the pointers found afterwards come from the call
    // under test and not from the scene's set-up.
    registry().arrowVirtualCamera->SetFollow(nullptr);
    registry().arrowVirtualCamera->SetLookAt(nullptr);
    cameras().AssignTargetForFollowArrowCamera();
    const engine::Transform* group = &registry().targetGroupArrow->transform();
    EXPECT_EQ(registry().arrowVirtualCamera->Follow().Get(), group);
    EXPECT_EQ(registry().arrowVirtualCamera->LookAt().Get(), group);
}

// Which cameras are on, and the live one the main camera shows.
struct PrecedenceCase {
    const char* name;
    bool start, enemyShot, castleView, followView;
    // An index into the order array of the test below, which must list the cameras in the same
    // order as the four flags above.
    int live;  // 0 start, 1 enemy shot, 2 castle view, 3 follow view
};

class CameraPrecedenceTest : public CameraFixture,
                             public ::testing::WithParamInterface<PrecedenceCase> {};

// Sets the active flags directly instead of playing a match, so the ranking is tested on its own,
// including mixtures that a match may not reach.
TEST_P(CameraPrecedenceTest, FirstActiveCameraInOrderIsLive) {
    const PrecedenceCase& active = GetParam();
    game::GameReferenceManager& r = registry();
    const engine::Ref<engine::VirtualCamera> order[] = {r.startCamera, r.tutorialEnemyCamera,
                                                        r.platformVirtualCameraPlatform,
                                                        r.arrowVirtualCamera};
    // Runs parallel to the order array: entry i says whether camera i is on.
    const bool on[] = {active.start, active.enemyShot, active.castleView, active.followView};
    // Switched on from last to first, so activation order cannot be what decides.
    for (int i = 3; i >= 0; --i) {
        order[i]->gameObject().SetActive(on[i]);
    }
    Step();
    EXPECT_EQ(Live(), order[active.live].Get());
    // The main camera must stand exactly at the live camera's position after a single step, so the
    // choice reaches the rendered view and not just the brain's record of it.
    EXPECT_EQ(registry().mainCamera->transform().position(),
              order[active.live]->transform().position());
}

// EverythingOn checks the first rank. The rows after it leave out the start camera: the enemy shot
// wins over the follow view and over the castle view, the castle view wins over the follow view,
// and the follow view is live only when it is alone.
INSTANTIATE_TEST_SUITE_P(
    Phases, CameraPrecedenceTest,
    ::testing::Values(PrecedenceCase{"BeforePlay", true, false, true, false, 0},
                      PrecedenceCase{"EverythingOn", true, true, true, true, 0},
                      PrecedenceCase{"PanEnemyShot", false, true, false, true, 1},
                      PrecedenceCase{"EnemyShotOverCastleView", false, true, true, false, 1},
                      PrecedenceCase{"ASideAims", false, false, true, true, 2},
                      PrecedenceCase{"VolleyFlies", false, false, false, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The shake rides on the castle view; two hits half a shake apart.
TEST_F(CameraManagerTest, HitsDuringAVolleyShakeTheCastleViewWhichShowsTheRestOnReturn) {
    PlayThroughThePan();
    Launch(PlayTurn::EnemyTurn, 2.0f);
    Step(1);
    registry().cameraShaker->ShakeCamera();
    const engine::CameraNoise& noise = registry().platformVirtualCameraPlatform->noise();
    StepSeconds(kShakeTime * 0.5);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, kShakeGain) << "raised while the follow view is live";
    // The shake belongs to the castle view alone; the follow view must not move, although it is
    // the one on screen.
    EXPECT_FLOAT_EQ(registry().arrowVirtualCamera->noise().amplitudeGain, 0.0f);
    registry().cameraShaker->ShakeCamera();  // a second hit, half a shake after the first
    StepSeconds(kShakeTime * 0.25);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, kShakeGain) << "the second rise holds the peak";
    // At 1.25 T the first shake has been over for a quarter of T, so a gain above 0 can only be
    // the second one, half way down.
    StepSeconds(kShakeTime * 0.5);
    EXPECT_GT(noise.amplitudeGain, 0.0f) << "the second fall outlasts the first shake";
    EXPECT_LT(noise.amplitudeGain, kShakeGain);
    FlyTo(22.0f);  // back on the castle view while it still shakes
    EXPECT_EQ(Live(), registry().platformVirtualCameraPlatform.Get());
    // The positions were equal in the tests without a shake. The difference here is the noise,
    // which is added on the way to the main camera and leaves the virtual camera's own transform
    // alone.
    EXPECT_NE(registry().mainCamera->transform().position(),
              registry().platformVirtualCameraPlatform->transform().position())
        << "the main camera carries the castle view's shake";
    StepSeconds(kShakeTime * 0.25);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.0f) << "at rest after the last fall";
}

// The shipped scene and camera settings: each view frames what it is for.
class CameraGameSceneTest : public testing_support::SceneFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // The size fixes the 16:9 shape of the view. A narrower window would show less to the
        // sides, and the corner checks depend on that.
        engine::Screen::SetSize(1280, 720);
        // Comes before the scene is loaded, so that code reading preferences finds the test's own
        // store in a temporary folder.
        engine::Prefs::Install(&store);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
        assets->physicsSettings->Apply();
        game::GameScene::Register(host, *assets);
        ASSERT_TRUE(host.LoadSceneImmediately(std::string(game::GameScene::kName)));
        StepSeconds(0.5);  // the player's archers take their places
    }
    // The installed pointer is cleared here because the store is a member and is destroyed after
    // TearDown.
    void TearDown() override { engine::Prefs::Install(nullptr); }

    // Adding 0.5 before the cast rounds to the nearest frame: 0.7 s gives 42 frames, even when the
    // division comes out a hair below 42.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    static game::GameReferenceManager& registry() { return *game::GameReferenceManager::Instance; }
    static const engine::CameraBrain& brain() {
        return *registry().mainCamera->GetComponent<engine::CameraBrain>();
    }

    // Every corner of the front of each part's walls is on screen.
    static void ExpectInView(const std::vector<engine::Ref<game::CastlePart>>& parts,
                             const char* castle) {
        ASSERT_FALSE(brain().IsBlending()) << "the view is at rest";
        const engine::Camera& camera = *registry().mainCamera;
        int walls = 0;
        for (const engine::Ref<game::CastlePart>& part : parts) {
            for (const engine::Transform* child : part->castleModel->children()) {
                if (child->gameObject().GetComponent<engine::MeshRenderer>() == nullptr) {
                    continue;
                }
                // Half the scale is half the wall's size, which takes the mesh to be a cube with
                // sides of 1.
                const engine::Vector3 half = child->lossyScale() * 0.5f;
                for (const float sx : {-1.0f, 1.0f}) {
                    for (const float sy : {-1.0f, 1.0f}) {
                        // The near face is the one at -half.z, as the cameras look at the castles
                        // from negative z.
                        const engine::Vector3 corner =
                            child->position() + engine::Vector3(sx * half.x, sy * half.y, -half.z);
                        const engine::Vector3 at = camera.WorldToScreenPoint(corner);
                        // The depth is tested too, because a point behind the camera can also
                        // project to coordinates inside the window.
                        EXPECT_TRUE(at.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f &&
                                    at.x <= camera.pixelWidth() && at.y <= camera.pixelHeight())
                            << castle << " " << child->gameObject().name << " corner at " << at.x
                            << ", " << at.y;
                    }
                }
                ++walls;
            }
        }
        // Without a count, a castle whose models had no rendered child would pass with no corner
        // tested.
        EXPECT_GT(walls, 0) << castle;
    }

    testing_support::TempFolder folder;
    // Declared after the folder, since its path is built from it; members are destroyed in reverse
    // order, so the store closes its file before the folder goes.
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    std::unique_ptr<game::GameAssets> assets;
};

// With a wait of 2 s and a blend of 0.6 s the views are checked 0.7 s, 2.2 s and 4.3 s after Play.
// Each time lies behind a blend, because ExpectInView refuses a view that is still moving.
TEST_F(CameraGameSceneTest, StartCameraThenThePanShowEachCastleWhole) {
    const float wait = assets->cameraSettings.tutorialTimeWait;
    const float blend = assets->cameraSettings.blendTime;
    // The first check comes 0.1 s after the blend. If half the wait were shorter than the blend,
    // the pan would leave the castle before its view had come to rest.
    ASSERT_GT(wait * 0.5f, blend) << "the pan holds the player's castle after the blend";
    game::PlayerCastleManager& player = *registry().playerCastleManager;
    game::EnemyCastleManager& enemy = *registry().enemyCastleManager;
    EXPECT_EQ(brain().ActiveVirtualCamera(), registry().startCamera.Get());
    ExpectInView(player.castleParts, "before Play: the player's castle");

    registry().cameraManager->OnGameStartResponse();
    StepSeconds(blend + 0.1);
    EXPECT_EQ(brain().ActiveVirtualCamera(), registry().platformVirtualCameraPlatform.Get());
    ExpectInView(player.castleParts, "the pan's first shot: the player's castle");
    // Takes back the 0.1 s already spent, so the enemy shot is read at half a wait plus two blends
    // after Play: 1 + 1.2 = 2.2 s.
    StepSeconds(wait * 0.5 - 0.1 + blend);
    EXPECT_EQ(brain().ActiveVirtualCamera(), registry().tutorialEnemyCamera.Get());
    ExpectInView(enemy.castleParts, "the pan's enemy shot");
    StepSeconds(wait + 0.1);
    ASSERT_TRUE(registry().levelManager->isPlayerInput) << "the match started";
    EXPECT_EQ(brain().ActiveVirtualCamera(), registry().platformVirtualCameraPlatform.Get());
    ExpectInView(player.castleParts, "the player aims: the player's castle");
}

// The camera settings file: one problem line per bad field.
struct CameraConfigCase {
    const char* name;
    const char* field;  // dotted path of the damaged field
    // Parsed as JSON, so a text value needs quotes of its own: "\"2\"" puts a string there, "2"
    // would put a number.
    const char* value;  // JSON put there
    // Only the end of the line, after the word "expected"; the test puts the file and field names
    // in front.
    const char* expected;
};

// Returns a complete, valid settings text with one field replaced, or unchanged for an empty
// field. As the rest stays valid, a problem line can be traced to that field.
std::string CameraConfigWith(const std::string& field, const std::string& value) {
    nlohmann::json document = nlohmann::json::parse(R"({
        "cameraShaker": {"shakeTime": 0.3, "shakeGainAmount": 1.2, "noiseFrequency": 14,
                         "positionAmplitude": [0.18, 0.14, 0], "rotationAmplitude": [0.9, 0.9, 1.4]},
        "cameraManager": {"distanceOffset": 4},
        "tutorialCameraManager": {"tutorialTimeWait": 2},
        "cameraBrain": {"blendTime": 0.6},
        "startCamera": {"position": [-4, 3.5, -17], "eulerAngles": [5, 0, 0], "fieldOfView": 40},
        "platformVirtualCameraPlatform":
            {"eulerAngles": [10, 0, 0], "fieldOfView": 60, "groupDistanceOffset": 10},
        "tutorialEnemyCamera": {"eulerAngles": [8, 0, 0], "fieldOfView": 50,
                                "groupDistanceOffset": 12},
        "arrowVirtualCamera": {"eulerAngles": [5, 0, 0], "fieldOfView": 60,
                               "groupDistanceOffset": 6},
        "aimInset": {"fieldOfView": 35, "margin": 2, "minimumDistance": 14,
                     "rect": [0.6, 0.05, 0.3, 0.4]}
    })");
    if (!field.empty()) {
        // Splits at the first dot into section and key, so a field needs exactly that form. The
        // index operator creates what it does not find: a misspelt name would add a new entry and
        // leave the real one intact.
        const std::size_t dot = field.find('.');
        document[field.substr(0, dot)][field.substr(dot + 1)] = nlohmann::json::parse(value);
    }
    return document.dump();
}

// The names in the file and in the settings differ in places: platformVirtualCameraPlatform is
// read into castleView and arrowVirtualCamera into followView.
TEST(CameraConfigTest, ReadsEveryValue) {
    std::vector<std::string> problems;
    engine::JsonReader reader("cameras.json", problems);
    ASSERT_TRUE(reader.Parse(CameraConfigWith("", "")));
    const game::CameraSettings settings = game::CameraConfigReader(reader).ReadCameraSettings();
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    EXPECT_FLOAT_EQ(settings.shakeTime, 0.3f);
    EXPECT_FLOAT_EQ(settings.shakeNoise.frequency, 14.0f);
    EXPECT_EQ(settings.shakeNoise.positionAmplitude, engine::Vector3(0.18f, 0.14f, 0.0f));
    EXPECT_EQ(settings.shakeNoise.rotationAmplitude, engine::Vector3(0.9f, 0.9f, 1.4f));
    EXPECT_FLOAT_EQ(settings.distanceOffset, 4.0f);
    EXPECT_FLOAT_EQ(settings.tutorialTimeWait, 2.0f);
    EXPECT_FLOAT_EQ(settings.blendTime, 0.6f);
    EXPECT_EQ(settings.startCamera.position, engine::Vector3(-4.0f, 3.5f, -17.0f));
    EXPECT_FLOAT_EQ(settings.startCamera.fieldOfView, 40.0f);
    EXPECT_EQ(settings.castleView.eulerAngles, engine::Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(settings.tutorialEnemyCamera.groupDistanceOffset, 12.0f);
    EXPECT_FLOAT_EQ(settings.followView.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(settings.aimInset.fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(settings.aimInset.margin, 2.0f);
    EXPECT_FLOAT_EQ(settings.aimInset.minimumDistance, 14.0f);
    EXPECT_EQ(settings.aimInset.rect, engine::Vector4(0.6f, 0.05f, 0.3f, 0.4f));
}

// The inset must lie on the screen: a rect running off its right edge, or not four numbers.
TEST(CameraConfigTest, AnInsetRectOffTheScreenIsNamed) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[0.8, 0.1, 0.3, 0.2]",
         "field \"aimInset.rect[2]\": expected a number from 0.01 to 0.2, got 0.3"},
        {"[0.8, 0.1, 0.3]", "field \"aimInset.rect\": expected an array of 4 to 4 entries"},
    };
    for (const auto& [rect, expected] : cases) {
        std::vector<std::string> problems;
        engine::JsonReader reader("cameras.json", problems);
        ASSERT_TRUE(reader.Parse(CameraConfigWith("aimInset.rect", rect)));
        game::CameraConfigReader(reader).ReadCameraSettings();
        ASSERT_EQ(problems.size(), 1u) << rect;
        // Looks for the text inside the line, since the cases leave out the file name in front.
        EXPECT_NE(problems[0].find(expected), std::string::npos) << problems[0];
    }
}

// The shake's noise is optional, but a frequency needs both amplitudes it drives.
TEST(CameraConfigTest, AShakeNoiseWithoutItsAmplitudesNamesEachMissingOne) {
    nlohmann::json document = nlohmann::json::parse(CameraConfigWith("", ""));
    document["cameraShaker"].erase("positionAmplitude");
    document["cameraShaker"].erase("rotationAmplitude");
    std::vector<std::string> problems;
    engine::JsonReader reader("cameras.json", problems);
    ASSERT_TRUE(reader.Parse(document.dump()));
    game::CameraConfigReader(reader).ReadCameraSettings();
    // The whole list is compared, which also fixes the order of the lines and shows that reading
    // goes on after the first missing field.
    const std::vector<std::string> expected = {
        "cameras.json: field \"cameraShaker.positionAmplitude\": expected [x, y, z] of three "
        "numbers: missing",
        "cameras.json: field \"cameraShaker.rotationAmplitude\": expected [x, y, z] of three "
        "numbers: missing"};
    EXPECT_EQ(problems, expected);

    // The frequency was what made the amplitudes required. With all three gone the same document
    // is valid, and the frequency falls back to the default of CameraSettings.
    document["cameraShaker"].erase("noiseFrequency");
    problems.clear();
    engine::JsonReader plain("cameras.json", problems);
    ASSERT_TRUE(plain.Parse(document.dump()));
    EXPECT_EQ(game::CameraConfigReader(plain).ReadCameraSettings().shakeNoise.frequency,
              game::CameraSettings{}.shakeNoise.frequency)
        << "without the noise fields the shake keeps its own";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

class CameraConfigErrorTest : public ::testing::TestWithParam<CameraConfigCase> {};

TEST_P(CameraConfigErrorTest, NamesTheBadField) {
    std::vector<std::string> problems;
    engine::JsonReader reader("cameras.json", problems);
    ASSERT_TRUE(reader.Parse(CameraConfigWith(GetParam().field, GetParam().value)));
    game::CameraConfigReader(reader).ReadCameraSettings();
    // Exactly one line: the bad field must be reported once and must not draw complaints about its
    // neighbours. The count may also be 0 on failure, hence the guard around front().
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(problems[0], std::string("cameras.json: field \"") + GetParam().field +
                               "\": expected " + GetParam().expected);
}

// Several values sit just outside their range, such as a blend of 11 against a limit of 10 or a
// field of view of 0 against a minimum of 1. A field set to null is reported as "got null", while
// one that is absant counts as "missing" in the noise test above.
INSTANTIATE_TEST_SUITE_P(
    Fields, CameraConfigErrorTest,
    ::testing::Values(CameraConfigCase{"NegativeDistance", "cameraManager.distanceOffset", "-1",
                                       "a number from 0 to 1000, got -1"},
                      CameraConfigCase{"PanWaitAsText", "tutorialCameraManager.tutorialTimeWait",
                                       "\"2\"", "a number from 0 to 60, got \"2\""},
                      CameraConfigCase{"LongBlend", "cameraBrain.blendTime", "11",
                                       "a number from 0 to 10, got 11"},
                      CameraConfigCase{"ClosedLens", "startCamera.fieldOfView", "0",
                                       "a number from 1 to 179, got 0"},
                      CameraConfigCase{"FlatPose", "startCamera.position", "[1, 2]",
                                       "[x, y, z] of three numbers, got an array"},
                      CameraConfigCase{"CloserThanTheGroup",
                                       "arrowVirtualCamera.groupDistanceOffset", "-2",
                                       "a number from 0 to 1000, got -2"},
                      CameraConfigCase{"InsetWithoutMargin", "aimInset.margin", "\"wide\"",
                                       "a number from 0 to 1000, got \"wide\""},
                      CameraConfigCase{"ShakeNoiseBackwards", "cameraShaker.noiseFrequency", "-3",
                                       "a number from 0 to 100, got -3"},
                      CameraConfigCase{"ShakeNoiseAsText", "cameraShaker.noiseFrequency",
                                       "\"fast\"", "a number from 0 to 100, got \"fast\""},
                      CameraConfigCase{"ShakeNoiseTooFast", "cameraShaker.noiseFrequency", "250",
                                       "a number from 0 to 100, got 250"},
                      CameraConfigCase{"ShakeSwayOnTwoAxes", "cameraShaker.positionAmplitude",
                                       "[0.2, 0.1]", "[x, y, z] of three numbers, got an array"},
                      CameraConfigCase{"ShakeSwayUnset", "cameraShaker.positionAmplitude", "null",
                                       "[x, y, z] of three numbers, got null"},
                      CameraConfigCase{"ShakeTurnAsOneNumber", "cameraShaker.rotationAmplitude",
                                       "1.2", "[x, y, z] of three numbers, got 1.2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
