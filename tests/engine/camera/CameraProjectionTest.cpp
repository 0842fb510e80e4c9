/*
 * Checks that the camera's conversions between world, screen, ray and matrices agree with each
 * other and with hand-worked values. The parameterised tests place a main camera in several poses,
 * screen sizes and viewport rects, and send points through one conversion and back through
 * another. The plain tests use a camera at the origin, where the expected pixel or angle can be
 * worked out directly. Screen points are in pixels with y growing upwards, and their z is the
 * depth along the forward axis. The last tests cover which camera Camera::main() picks.
 */
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace {

using engine::Camera;
using engine::Vector3;
using engine::Vector4;

struct CameraPose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fieldOfView;
    int screenWidth;
    int screenHeight;
    // Position and size as fractions of the screen, from the bottom left. The inset {0.6, 0.05,
    // 0.35, 0.4} on 1280 x 720 starts at pixel (768, 36) and is 448 x 288 pixels.
    engine::ViewportRect rect{};
};

const CameraPose kPoses[] = {
    {"AtOriginLookingAlongZ", {0, 0, 0}, {0, 0, 0}, 60.0f, 1280, 720},
    {"PulledBackAndRaised", {3, 4, -20}, {12, 0, 0}, 45.0f, 1280, 720},
    {"TurnedAndRolled", {-7, 2, 5}, {-25, 140, 30}, 75.0f, 800, 1200},
    {"InsetInTheBottomRight",
     {3, 4, -20},
     {12, 0, 0},
     40.0f,
     1280,
     720,
     {0.6f, 0.05f, 0.35f, 0.4f}},
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraProjectionTest : public camera_tests::CameraSceneFixture,
                             public ::testing::WithParamInterface<CameraPose> {
protected:
    Camera& PlaceCamera() {
        const CameraPose& pose = GetParam();
        // The screen size is global, shared by all cameras; the fixture's destructor resets it, so
        // it does not carry over into the next test.
        engine::Screen::SetSize(pose.screenWidth, pose.screenHeight);
        engine::GameObject& object = MakeMainCamera();
        object.transform().SetPositionAndRotation(pose.position, engine::math::Euler(pose.euler));
        Camera& camera = *object.GetComponent<Camera>();
        camera.fieldOfView = pose.fieldOfView;
        camera.rect = pose.rect;
        return camera;
    }

    // Points spread in front of the camera, at several depths and off the axis.
    std::vector<Vector3> PointsInView(const Camera& camera) const {
        const engine::Transform& pose = camera.transform();
        std::vector<Vector3> points;
        // A new point must be in view for each pose. The tightest fit is x = 1.5 at depth 3 in the
        // tall 800 x 1200 pose: half the view is tan(37.5) * 3 = 2.30 high and two thirds of that,
        // 1.53, wide.
        for (const Vector3 local : {Vector3(0, 0, 5), Vector3(1.5f, -0.7f, 3), Vector3(-4, 2, 12),
                                    Vector3(0.2f, 3, 40)}) {
            points.push_back(pose.TransformPoint(local));
        }
        return points;
    }
};

TEST_P(CameraProjectionTest, WorldToScreenAndBackGivesThePoint) {
    Camera& camera = PlaceCamera();
    for (const Vector3& point : PointsInView(camera)) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        // The depth in screen.z is what makes the way back possible; x and y alone would give only
        // a ray.
        ExpectNear(camera.ScreenToWorldPoint(screen), point, 1e-3f);
    }
}

TEST_P(CameraProjectionTest, ScreenCentreLiesOnTheForwardAxisAtTheGivenDepth) {
    Camera& camera = PlaceCamera();
    const float depth = 7.5f;
    const engine::Vector2 origin = camera.pixelOrigin();
    // Half the size is added to the rect's origin, not to the screen's corner: for the inset, (768
    // + 224, 36 + 144) = (992, 180).
    const Vector3 centre(origin.x + camera.pixelWidth() / 2, origin.y + camera.pixelHeight() / 2,
                         depth);
    const engine::Transform& pose = camera.transform();
    ExpectNear(camera.ScreenToWorldPoint(centre), pose.position() + pose.forward() * depth, 1e-4f);
}

TEST_P(CameraProjectionTest, MatricesAgreeWithWorldToScreenPoint) {
    Camera& camera = PlaceCamera();
    const engine::Vector2 origin = camera.pixelOrigin();
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Vector3& point : PointsInView(camera)) {
        const Vector4 clip = viewProjection * Vector4(point, 1.0f);
        // Dividing by w gives coordinates from -1 to 1 across the camera's rect. The checks below
        // map them to pixels, with -1 at the rect's origin and 1 at its far side.
        const Vector3 ndc = Vector3(clip) / clip.w;
        const Vector3 screen = camera.WorldToScreenPoint(point);
        EXPECT_NEAR(origin.x + (ndc.x + 1) / 2 * camera.pixelWidth(), screen.x, 1e-2f);
        EXPECT_NEAR(origin.y + (ndc.y + 1) / 2 * camera.pixelHeight(), screen.y, 1e-2f);
        EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "clip w is the depth along the forward axis";
        // Strictly between -1 and 1 means that the point lies between the near and far planes.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

TEST_P(CameraProjectionTest, RayStartsOnTheNearPlaneAndRunsThroughThePixel) {
    Camera& camera = PlaceCamera();
    // Off centre both ways, so that swapped or mirrored axes would show. For the inset this is
    // (768 + 358.4, 36 + 86.4) = (1126.4, 122.4).
    const engine::Vector2 pixel =
        camera.pixelOrigin() +
        engine::Vector2(camera.pixelWidth() * 0.8f, camera.pixelHeight() * 0.3f);
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    const Vector3 origin = camera.WorldToScreenPoint(ray.origin);
    // The projected depth of the ray's start is the near plane distance, so the ray does not begin
    // at the camera's position.
    EXPECT_NEAR(origin.z, camera.nearClipPlane, 1e-4f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Points along one view ray share a pixel, so a point 30 units further on must project to the
    // pixel the ray was made from.
    const Vector3 far = camera.WorldToScreenPoint(ray.GetPoint(30.0f));
    EXPECT_NEAR(far.x, pixel.x, 1e-2f);
    EXPECT_NEAR(far.y, pixel.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraProjectionTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraScreenTest : public camera_tests::CameraSceneFixture {};

TEST_F(CameraScreenTest, RightAndUpInTheWorldAreRightAndUpOnScreen) {
    Camera& camera = *MakeMainCamera().GetComponent<Camera>();
    const Vector3 right = camera.WorldToScreenPoint({1, 0, 5});
    const Vector3 up = camera.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, camera.pixelWidth() / 2);
    // Moving along one axis must leave the other screen coordinate at the centre, which also rules
    // out a roll.
    EXPECT_FLOAT_EQ(right.y, camera.pixelHeight() / 2);
    EXPECT_GT(up.y, camera.pixelHeight() / 2);
    EXPECT_FLOAT_EQ(up.x, camera.pixelWidth() / 2);
    // The projection matrix agrees: +x in view space is +x in clip space.
    const Vector4 clip =
        camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(1, 0, 5, 1);
    EXPECT_GT(clip.x / clip.w, 0.0f);
}

TEST_F(CameraScreenTest, TopEdgeOfTheScreenIsHalfTheFieldOfViewAboveTheAxis) {
    Camera& camera = *MakeMainCamera().GetComponent<Camera>();
    camera.fieldOfView = 50.0f;
    const Vector3 top =
        camera.ScreenToWorldPoint({camera.pixelWidth() / 2, camera.pixelHeight(), 1});
    // Seen from the origin, the angle of the top edge is atan2(height, depth). It comes to 25 of
    // the 50 degrees, so fieldOfView is the full vertical angle.
    EXPECT_NEAR(std::atan2(top.y, top.z) * engine::math::kRadToDeg, 25.0f, 1e-3f);
}

TEST_F(CameraScreenTest, ARectTakesItsShareOfTheScreenAndItsCentreIsTheAxis) {
    Camera& camera = *MakeMainCamera().GetComponent<Camera>();
    // The screen changes after the camera exists, so the pixel sizes below must come from the
    // current screen: 1000 * 0.4 = 400 wide and 500 * 0.6 = 300 high.
    engine::Screen::SetSize(1000, 500);
    camera.rect = {0.5f, 0.2f, 0.4f, 0.6f};
    EXPECT_FLOAT_EQ(camera.pixelWidth(), 400.0f);
    EXPECT_FLOAT_EQ(camera.pixelHeight(), 300.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 400.0f / 300.0f);
    const Vector3 axis = camera.WorldToScreenPoint({0, 0, 3});
    // The rect starts at (1000 * 0.5, 500 * 0.2) = (500, 100); adding half its size puts the axis
    // at (700, 250).
    EXPECT_FLOAT_EQ(axis.x, 500.0f + 200.0f);
    EXPECT_FLOAT_EQ(axis.y, 100.0f + 150.0f);
}

TEST_F(CameraScreenTest, AspectFollowsTheScreen) {
    Camera& camera = *MakeMainCamera().GetComponent<Camera>();
    engine::Screen::SetSize(900, 600);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0, 3}).x, 450.0f);
}

TEST_F(CameraScreenTest, MainIsTheTaggedActiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = host.CreateObject("first").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    engine::GameObject& tagged = MakeMainCamera();
    // The tagged camera wins although it was created second, so the tag counts before creation
    // order.
    EXPECT_EQ(Camera::main(), tagged.GetComponent<Camera>());
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // The tagged object is inactive and now the other camera's component is disabled: either state
    // rules a camera out, and with none left main() is null.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraScreenTest, MainBelongsToTheCurrentSceneHost) {
    Camera& here = host.CreateObject("here").AddComponent<Camera>();
    {
        // Declared before the host that is given it, so it is destroyed after that host.
        engine::ManualClock otherClock;
        engine::SceneHost other(otherClock);
        // Constructing a second host makes it the current one, and it has no camera yet, so the
        // camera in the first host is not found.
        EXPECT_EQ(Camera::main(), nullptr);
        other.CreateObject("there").AddComponent<Camera>();
        EXPECT_NE(Camera::main(), &here);
    }
    // The inner host is gone at the end of the block, and the first one is current again.
    EXPECT_EQ(Camera::main(), &here);
}

}  // namespace
