/*
 * Checks the target group's centre and sphere, and then how virtual cameras place themselves from
 * a group or a plain body. The group tests compare hand-worked weighted means and radii, and
 * follow the target list through replacing, resizing and destruction. The framing tests have a
 * camera follow a group's transform and project the sphere's surface through the main camera, to
 * see whether it fits the screen. The follow tests cover a plain body, where the camera keeps its
 * offset. Cameras move during Step(), so poses are read after it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera/CameraSceneFixture.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Scene.h"

namespace {

using engine::CameraTarget;
using engine::CameraTargetGroup;
using engine::Vector3;
using engine::VirtualCamera;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(const engine::Transform& pose, const engine::Quaternion& expected) {
    // The absolute value accepts q and -q, which are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation(), expected)), 1.0f, 1e-5f);
}

// Plain numbers stand in the case table because a CameraTarget needs a transform, and those exist
// only in a running test's scene. CentreAndSphere makes a body for each member.
struct GroupMember {
    Vector3 position;
    float weight;
    float radius;
};

struct GroupCase {
    const char* name;
    std::vector<GroupMember> members;
    Vector3 expectedCenter;
    float expectedRadius;
};

// Away from the origin, so that an empty group's centre cannot be mistaken for a zero vector, and
// a filled group that wrongly added its own position would fail. It has to be defined before
// kGroupCases, which copies it.
const Vector3 kGroupPosition{5, 5, 5};

// The centre is the weighted mean, and the radius is the largest distance from it plus that
// member's own radius. In WeightsPullTheCentre, x = (3 * 0 + 1 * 4) / 4 = 1 and the radius is
// max(1 + 0.5, 3 + 0) = 3. In RadiusCanOutreachDistance both members are 2 from the centre, and 2
// + 6 = 8 wins.
const GroupCase kGroupCases[] = {
    {"EqualWeightsMeetHalfway", {{{0, 0, 0}, 1, 0}, {{4, 0, 0}, 1, 1}}, {2, 0, 0}, 3},
    {"WeightsPullTheCentre", {{{0, 0, 0}, 3, 0.5f}, {{4, 0, 0}, 1, 0}}, {1, 0, 0}, 3},
    {"ZeroWeightDoesNotCount",
     {{{0, 0, 0}, 1, 0}, {{4, 0, 0}, 1, 1}, {{90, 0, 0}, 0, 5}},
     {2, 0, 0},
     3},
    {"RadiusCanOutreachDistance", {{{0, 0, 0}, 1, 6}, {{0, 4, 0}, 1, 0}}, {0, 2, 0}, 8},
    {"EmptyGroupSitsOnItself", {}, kGroupPosition, 0},
};

class CameraTargetGroupTest : public camera_tests::CameraSceneFixture {
protected:
    CameraTargetGroup& MakeGroup() {
        engine::GameObject& object = host.CreateObject("group");
        object.transform().SetPosition(kGroupPosition);
        return object.AddComponent<CameraTargetGroup>();
    }
};

class CameraTargetGroupCaseTest : public CameraTargetGroupTest,
                                  public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CameraTargetGroupCaseTest, CentreAndSphere) {
    CameraTargetGroup& group = MakeGroup();
    std::vector<CameraTarget> targets;
    for (const GroupMember& member : GetParam().members) {
        targets.push_back({MakeBody("member", member.position), member.weight, member.radius});
    }
    group.SetTargets(targets);
    // No Step() comes before this, so the centre and sphere must follow from the targets as they
    // are now.
    ExpectNear(group.Center(), GetParam().expectedCenter);
    ExpectNear(group.Sphere().center, GetParam().expectedCenter);
    EXPECT_NEAR(group.Sphere().radius, GetParam().expectedRadius, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTargetGroupCaseTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTargetGroupTest, DestroyedTargetsDropOutAndSetTargetsReplacesTheList) {
    CameraTargetGroup& group = MakeGroup();
    engine::Transform& stays = MakeBody("stays", {2, 0, 0});
    engine::Transform& goes = MakeBody("goes", {8, 0, 0});
    group.SetTargets({{stays, 1, 0}, {goes, 1, 0}});
    engine::Destroy(goes.gameObject());
    Step();
    // With both targets the centre would be x = 5; at 2, only the remaining one counts. `goes`
    // must not be used after its object is destroyed.
    ExpectNear(group.Center(), {2, 0, 0});
    group.SetTargets({{MakeBody("other", {0, 6, 0}), 1, 0}});
    EXPECT_EQ(group.targets().size(), 1u);
    ExpectNear(group.Center(), {0, 6, 0});
    group.SetTargets({{stays, 1, 0}, {MakeBody("more", {4, 0, 0}), 1, 0}});
    // Two targets are set just before this, so a size of 1 shows that the list was replaced and
    // not added to.
    group.SetOnlyTarget({MakeBody("alone", {0, 0, 3}), 1, 0});
    ASSERT_EQ(group.targets().size(), 1u);
    ExpectNear(group.Center(), {0, 0, 3});
}

TEST_F(CameraTargetGroupTest, SetTargetFillsOneEntryOfASizedList) {
    CameraTargetGroup& group = MakeGroup();
    group.SetTargets({{MakeBody("old", {0, 9, 0}), 1, 0}});
    group.SetEmptyTargets(2);  // the old entry goes too
    EXPECT_TRUE(group.SetTarget(1, {MakeBody("second", {4, 0, 0}), 1, 0}));
    // The list has two entries, so index 2 is one past the end: the call returns false and the
    // list does not grow.
    EXPECT_FALSE(group.SetTarget(2, {MakeBody("past", {9, 0, 0}), 1, 0}));
    ASSERT_EQ(group.targets().size(), 2u);
    EXPECT_FALSE(group.targets()[0].target);
    ExpectNear(group.Center(), {4, 0, 0});  // empty entries do not count
}

// Two bodies framed by a turned camera on two screens: one where the height limits the fit
// and one where the width does.
struct FramingCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    // Which screen side the sphere should touch: the right edge when true, the top edge when
    // false.
    bool widthLimits;
};

const FramingCase kFramingCases[] = {
    {"WideScreenFitsTheHeight", 1280, 720, false},
    {"TallScreenFitsTheWidth", 600, 900, true},
};

class CameraGroupFramingTest : public CameraTargetGroupTest,
                               public ::testing::WithParamInterface<FramingCase> {
protected:
    void SetUp() override {
        // Set before the first Step(), so the camera is framed for this screen from the start.
        engine::Screen::SetSize(GetParam().screenWidth, GetParam().screenHeight);
        MakeBrain();
        group = &MakeGroup();
        // The centre is (1, 1, 0.5). Each body is about 5.12 from it, and the larger own radius
        // adds 1, so the sphere's radius is about 6.12.
        group->SetTargets(
            {{MakeBody("left", {-4, 0, 0}), 1, 0.5f}, {MakeBody("right", {6, 2, 1}), 1, 1.0f}});
        // The position is only a start and gets replaced by the framing; the rotation is kept and
        // decides from which side the group is seen.
        framer = &MakeVirtualCamera("framer", {0, 30, 0}, {10, 20, 0});
        framer->fieldOfView = 50.0f;
        // The camera is handed the transform of the object that carries the group, not one of its
        // bodies, and this leads it to fit the sphere instead of keeping followOffset.
        framer->SetFollow(group->transform());
    }

    // The largest screen x and y reached by points on the sphere, and whether all of them
    // are on the screen.
    struct Silhouette {
        // Only the right and top extremes are kept. That is enough while the sphere is centred on
        // the view axis, as its outline is then symmetric about the middle of the screen.
        float maxX = 0;
        float maxY = 0;
        bool allOnScreen = true;
    };

    Silhouette Project(const engine::BoundingSphere& sphere) const {
        const engine::Camera& camera = *engine::Camera::main();
        constexpr int kSteps = 180;
        // A fitted sphere touches the edge, so rounding may put a point slightly past it.
        constexpr float kSlack = 0.5f;  // pixels
        Silhouette silhouette;
        // Walks the surface in steps of one degree. The polar angle includes both 0 and 180 to
        // reach the two poles; the azimuth stops before 360, which would repeat 0.
        for (int i = 0; i <= kSteps; ++i) {
            const float polar = std::numbers::pi_v<float> * i / kSteps;
            for (int j = 0; j < 2 * kSteps; ++j) {
                const float azimuth = std::numbers::pi_v<float> * j / kSteps;
                const Vector3 direction(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                        std::sin(polar) * std::sin(azimuth));
                const Vector3 screen =
                    camera.WorldToScreenPoint(sphere.center + direction * sphere.radius);
                silhouette.maxX = std::max(silhouette.maxX, screen.x);
                silhouette.maxY = std::max(silhouette.maxY, screen.y);
                silhouette.allOnScreen = silhouette.allOnScreen && screen.x > -kSlack &&
                                         screen.y > -kSlack &&
                                         screen.x < camera.pixelWidth() + kSlack &&
                                         screen.y < camera.pixelHeight() + kSlack;
            }
        }
        return silhouette;
    }

    CameraTargetGroup* group = nullptr;
    VirtualCamera* framer = nullptr;
};

TEST_P(CameraGroupFramingTest, CameraEndsOnTheCentreLineWhereTheSphereJustFits) {
    Step();
    const engine::BoundingSphere sphere = group->Sphere();
    const engine::Transform& pose = framer->transform();
    const Vector3 toCentre = sphere.center - pose.position();
    // The cross product of two unit vectors has the sine of their angle as its length. It is 0 for
    // opposite directions too, so the next check makes sure that the centre is not behind the
    // camera.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toCentre), pose.forward())), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(toCentre, pose.forward()), 0.0f) << "the centre is in front";
    ExpectSameRotation(pose, engine::math::Euler(10, 20, 0));

    const Silhouette silhouette = Project(sphere);
    const engine::Camera& camera = *engine::Camera::main();
    EXPECT_TRUE(silhouette.allOnScreen);
    // A share of the screen side, so one tolerance suits both screens: 2e-3 is about 1.4 pixels of
    // a height of 720 and 1.2 of a width of 600.
    const float reached = GetParam().widthLimits ? silhouette.maxX / camera.pixelWidth()
                                                 : silhouette.maxY / camera.pixelHeight();
    EXPECT_NEAR(reached, 1.0f, 2e-3f) << "the sphere touches the limiting edge";
    // The outline is a circle, so the other side keeps a clear margin: on 1280 x 720 it reaches
    // 640 + 360 = 1000 pixels, or 0.78 of the width, and on 600 x 900 it reaches 750, or 0.83 of
    // the height.
    const float other = GetParam().widthLimits ? silhouette.maxY / camera.pixelHeight()
                                               : silhouette.maxX / camera.pixelWidth();
    EXPECT_LT(other, 0.99f) << "and only that edge";
}

TEST_P(CameraGroupFramingTest, CentreOffsetAimsAboveTheGroupAndKeepsItInView) {
    framer->groupCenterOffset = {0.0f, 2.0f, 0.0f};
    Step();
    const engine::BoundingSphere sphere = group->Sphere();
    const engine::Transform& pose = framer->transform();
    // The offset is added along the world's axes, not the turned camera's.
    const Vector3 toAim = sphere.center + framer->groupCenterOffset - pose.position();
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toAim), pose.forward())), 0.0f, 1e-5f);
    // With the aim moved up the sphere is off the axis, so a distance that only just fits a
    // centred sphere would cut off its lower side. The check asks for visibility only, not for a
    // touching edge.
    EXPECT_TRUE(Project(sphere).allOnScreen) << "the whole group is still seen";
    const engine::Camera& camera = *engine::Camera::main();
    EXPECT_LT(camera.WorldToScreenPoint(sphere.center).y, camera.pixelHeight() * 0.5f)
        << "the group sits below the middle";
}

TEST_P(CameraGroupFramingTest, DistanceOffsetBacksOffFurther) {
    Step();
    // The fitted distance is measured first, with no offset set. The second step must add exactly
    // 3 to it, which also shows that the offset is not added again to an already moved position.
    const float fitted = glm::distance(framer->transform().position(), group->Center());
    framer->groupDistanceOffset = 3.0f;
    Step();
    EXPECT_NEAR(glm::distance(framer->transform().position(), group->Center()), fitted + 3.0f,
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraGroupFramingTest, ::testing::ValuesIn(kFramingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraFollowTest : public CameraTargetGroupTest {};

TEST_F(CameraFollowTest, PlainTargetsKeepTheOffsetAndTheGaze) {
    engine::Transform& body = MakeBody("body", {3, 1, 2});
    engine::Transform& probe = MakeBody("probe", {-2, 0, 9});
    VirtualCamera& follower = MakeVirtualCamera("follower");
    follower.followOffset = {0, 3, -8};
    follower.SetFollow(body);
    follower.SetLookAt(probe);
    // There is no brain and no main camera here: a virtual camera moves itself.
    Step();
    const engine::Transform& pose = follower.transform();
    ExpectNear(pose.position(), body.position() + follower.followOffset);
    // The gaze has to be taken from the position after the move. The camera goes to (3, 4, -6), so
    // it looks along (-5, -4, 15) towards the probe.
    ExpectNear(pose.forward(), glm::normalize(probe.position() - pose.position()));
}

TEST_F(CameraFollowTest, EveryActiveCameraFramesItsTargetLiveOrNot) {
    MakeBrain();
    engine::Transform& body = MakeBody("body", {3, 1, 2});
    VirtualCamera& live = MakeVirtualCamera("live");
    // Keeps this camera live, so that standby is active without being shown.
    live.priority = 50;
    VirtualCamera& standby = MakeVirtualCamera("standby");
    standby.SetFollow(body);
    VirtualCamera& off = MakeVirtualCamera("off", {7, 7, 7});
    off.SetFollow(body);
    off.gameObject().SetActive(false);
    Step();
    ASSERT_EQ(engine::Camera::main()->GetComponent<engine::CameraBrain>()->ActiveVirtualCamera(),
              &live);
    // A camera that is not live still follows its target, so a later switch finds it in place. The
    // inactive one keeps the pose it was created with.
    ExpectNear(standby.transform().position(), body.position() + standby.followOffset);
    ExpectNear(off.transform().position(), {7, 7, 7});
}

}  // namespace
