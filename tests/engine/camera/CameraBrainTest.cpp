/*
 * Runs a scene frame by frame and checks which virtual camera the brain makes live and what the
 * main camera then shows. The fixture builds a brain and virtual cameras, a test switches their
 * objects on or off, and Step() carries the change through to the main camera. The timing sums
 * rest on a frame of 0.02 s: a blend of 0.8 s takes 40 frames. A switch frame shows the blend at
 * its start, so progress counts from the frame after it.
 */
#include <array>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"

namespace {

using engine::CameraBrain;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;

// Which of four cameras are active, and which one the brain must pick. a and b are in the
// precedence list (in that order); c (priority 20) and d (priority 5) are not.
struct PrecedenceCase {
    // Used as the suffix of the test's name, where GoogleTest takes letters, digits and
    // underscores, so no spaces here.
    const char* name;
    std::array<bool, 4> active;
    int expectedLive;  // index into a, b, c, d; -1 for none
};

const PrecedenceCase kPrecedenceCases[] = {
    {"FirstListedWins", {true, true, true, true}, 0},
    {"ListedBeatsHigherPriority", {false, true, true, true}, 1},
    {"OffListFallsBackToPriority", {false, false, true, true}, 2},
    {"LowerPriorityWhenAloneOffList", {false, false, false, true}, 3},
    {"FirstListedWinsOverLater", {true, false, false, true}, 0},
    {"NoneActive", {false, false, false, false}, -1},
};

// The scene fixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CameraPrecedenceTest : public camera_tests::CameraSceneFixture,
                             public ::testing::WithParamInterface<PrecedenceCase> {};

TEST_P(CameraPrecedenceTest, PicksTheLiveCamera) {
    CameraBrain& brain = MakeBrain();
    std::array<VirtualCamera*, 4> cameras{};
    // a and b share priority 10, so only their order in the list can decide between them. c has
    // 20, more than both, which shows that being listed counts before priority.
    const std::array<int, 4> priorities{10, 10, 20, 5};
    for (int i = 0; i < 4; ++i) {
        cameras[i] = &MakeVirtualCamera(std::string(1, static_cast<char>('a' + i)));
        cameras[i]->priority = priorities[i];
    }
    brain.SetPrecedence({cameras[0], cameras[1]});
    // One frame with the four cameras switched on makes a live first. The cases without a
    // therefore also check that the brain lets go of a camera that was live.
    Step();
    for (int i = 0; i < 4; ++i) {
        cameras[i]->gameObject().SetActive(GetParam().active[i]);
    }
    Step();
    // -1 must be turned into nullptr before it is used as an index.
    const int expected = GetParam().expectedLive;
    EXPECT_EQ(brain.ActiveVirtualCamera(), expected < 0 ? nullptr : cameras[expected]);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPrecedenceTest, ::testing::ValuesIn(kPrecedenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraBrainTest : public camera_tests::CameraSceneFixture {
protected:
    // Two cameras with different poses and lenses; `to` is first in the precedence list
    // but starts switched off, so `from` is live until `to` is switched on.
    void MakeTwoCameras(CameraBrain& brain) {
        from = &MakeVirtualCamera("from", {0, 0, 0}, {0, 0, 0});
        from->fieldOfView = 40.0f;
        to = &MakeVirtualCamera("to", {10, 4, -2}, {0, 90, 0});
        to->fieldOfView = 80.0f;
        brain.SetPrecedence({to, from});
        to->gameObject().SetActive(false);
    }

    // These three read through Camera::main() without a null check, so a test has to call
    // MakeBrain() before it uses them.
    float MainFieldOfView() const { return engine::Camera::main()->fieldOfView; }
    Vector3 MainPosition() const { return engine::Camera::main()->transform().position(); }
    Quaternion MainRotation() const { return engine::Camera::main()->transform().rotation(); }

    // Both stay null until MakeTwoCameras() has run.
    VirtualCamera* from = nullptr;
    VirtualCamera* to = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so a tolerance of 1e-5 lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, BlendsAlongTheEaseAndEndsOnTheNewCamera) {
    CameraBrain& brain = MakeBrain(0.8f);  // 40 frames
    MakeTwoCameras(brain);
    Step();
    ASSERT_EQ(brain.ActiveVirtualCamera(), from);
    EXPECT_FALSE(brain.IsBlending()) << "the first live camera cuts";

    to->gameObject().SetActive(true);
    Step();  // the switch frame shows the start of the blend
    EXPECT_EQ(brain.ActiveVirtualCamera(), to);
    EXPECT_TRUE(brain.IsBlending());
    ExpectNear(MainPosition(), Vector3(0, 0, 0));

    const Vector3 end = to->transform().position();
    // 10 frames of 0.02 s are 0.2 s, a quarter of 0.8 s.
    Step(10);  // a quarter of the blend time
    const float quarter = engine::Evaluate(brain.blendEase, 0.25f);
    EXPECT_LT(quarter, 0.25f) << "an in-out ease starts slowly";
    // The blend starts at the origin, so the expected position is simply the end position times
    // the eased fraction.
    ExpectNear(MainPosition(), end * quarter);

    Step(10);  // half the blend time
    // The ease is symmetric and gives 0.5 at half time, so each value is the plain mean: a field
    // of view of 40 and 80 gives 60, a yaw of 0 and 90 gives 45.
    ExpectNear(MainPosition(), end * 0.5f);
    EXPECT_NEAR(MainFieldOfView(), 60.0f, 1e-3f);
    ExpectSameRotation(MainRotation(), engine::math::Euler(0, 45, 0));
    EXPECT_TRUE(brain.IsBlending());

    // 20 frames are left of the 40; the extra one keeps rounding in the summed frame times from
    // leaving the blend just short of its end.
    Step(21);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(MainPosition(), end);
    EXPECT_FLOAT_EQ(MainFieldOfView(), 80.0f);
    ExpectSameRotation(MainRotation(), to->transform().rotation());
}

TEST_F(CameraBrainTest, BlendTimeZeroCuts) {
    CameraBrain& brain = MakeBrain(0.0f);
    MakeTwoCameras(brain);
    Step();
    to->gameObject().SetActive(true);
    Step();
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(MainPosition(), to->transform().position());
    ExpectSameRotation(MainRotation(), to->transform().rotation());
    EXPECT_FLOAT_EQ(MainFieldOfView(), 80.0f);
}

TEST_F(CameraBrainTest, DeactivatedLiveCameraFallsBackWithABlend) {
    CameraBrain& brain = MakeBrain(1.0f);
    MakeTwoCameras(brain);
    // With `to` on before the first frame it is the first live camera and is cut to, so no blend
    // is running when it is switched off.
    to->gameObject().SetActive(true);
    Step();
    ASSERT_EQ(brain.ActiveVirtualCamera(), to);
    to->gameObject().SetActive(false);
    // The first of the 26 frames is the switch frame at the blend's start; the other 25 make 0.5
    // s, half of the 1 s blend. The main camera is then midway from (10, 4, -2) to the origin, at
    // (5, 2, -1), although the camera it is leaving is inactive.
    Step(26);
    EXPECT_EQ(brain.ActiveVirtualCamera(), from);
    ExpectNear(MainPosition(), to->transform().position() * 0.5f);
}

struct BlendClockCase {
    const char* name;
    bool useUnscaledTime;
    bool expectProgress;
};

class CameraBlendClockTest : public CameraBrainTest,
                             public ::testing::WithParamInterface<BlendClockCase> {};

TEST_P(CameraBlendClockTest, PausedGameTimeHoldsOnlyAGameTimeBlend) {
    CameraBrain& brain = MakeBrain(1.0f);
    brain.useUnscaledTime = GetParam().useUnscaledTime;
    MakeTwoCameras(brain);
    Step();
    // Time stops after `from` has gone live but before the switch, so the whole blend falls within
    // the pause.
    host.time().timeScale = 0.0f;
    to->gameObject().SetActive(true);
    Step(26);
    // After 26 frames a running blend is halfway, at x = 5, and a held one is still at x = 0; the
    // limit of 1 tells them apart.
    EXPECT_EQ(MainPosition().x > 1.0f, GetParam().expectProgress) << MainPosition().x;
}

const BlendClockCase kBlendClockCases[] = {
    {"GameTime", false, false},
    {"UnscaledTime", true, true},
};

INSTANTIATE_TEST_SUITE_P(Clocks, CameraBlendClockTest, ::testing::ValuesIn(kBlendClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object along +x in every Update, before any camera looks at it.
class Mover : public engine::Component {
public:
    // One unit per frame is far more than the 1e-4 tolerance, so a camera that used last frame's
    // position would be off by 1 in x and fail.
    void Update() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
};

// The parameter is true when the brain is created before the body and the follower, false when it
// is created after them.
class CameraOrderTest : public CameraBrainTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraOrderTest, MainCameraShowsThisFramesFramingWhateverTheCreationOrder) {
    const bool brainFirst = GetParam();
    CameraBrain* brain = brainFirst ? &MakeBrain() : nullptr;
    engine::Transform& body = MakeBody("body", {0, 0, 0});
    body.gameObject().AddComponent<Mover>();
    VirtualCamera& follower = MakeVirtualCamera("follower");
    follower.SetFollow(body);
    follower.followOffset = {0, 2, -10};
    if (!brainFirst) {
        brain = &MakeBrain();
    }
    Step(3);
    ASSERT_EQ(brain->ActiveVirtualCamera(), &follower);
    // Two links are checked within one frame: the follower against the body's new position, then
    // the main camera against the follower's. The brain's blend time is 0, so no blend hides a
    // lag.
    ExpectNear(follower.transform().position(), body.position() + follower.followOffset);
    ExpectNear(MainPosition(), follower.transform().position());
}

INSTANTIATE_TEST_SUITE_P(BrainFirstOrLast, CameraOrderTest, ::testing::Bool());

TEST_F(CameraBrainTest, DestroyedLiveCameraIsDropped) {
    CameraBrain& brain = MakeBrain();
    MakeTwoCameras(brain);
    to->gameObject().SetActive(true);
    Step();
    // `to` must not be read from here on, because its object is being destroyed; the checks below
    // use only `from`.
    engine::Destroy(to->gameObject());
    Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), from);
    ExpectNear(MainPosition(), from->transform().position());
}

}  // namespace
