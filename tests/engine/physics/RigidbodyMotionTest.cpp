/*
 * Checks how rigid bodies move through fixed steps and how their pose travels to and from the
 * transform. Tests set up a body, advance the world with Step and compare the result with values
 * worked out from the step length, often by repeating the integration next to the simulation.
 * Kinematic bodies take their pose from the transform or from a requested move, while dynamic ones
 * write theirs back to it. The last part checks explosion impulses case by case from a table.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Must equal the time that one Step of the fixture advances; the expected velocities and positions
// below are all computed with it.
constexpr float kStep = 0.02f;
constexpr float kTolerance = 1e-4f;

class RigidbodyMotionTest : public physics_testing::PhysicsFixture {};

// Compares each axis on its own, so a failure names the axis that is off. The checks do not stop
// the test, and the tolerance is absolute, not relative to the size of the values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The order of the two updates matters: velocity first, then position with the new velocity. After
// 50 steps this gives a drop of 0.003924 * 1275 = 5.003 m, where the opposite order would give
// 4.807 m. Matching it also means that no damping acts on the body by default.
TEST_F(RigidbodyMotionTest, FallingBodyFollowsSemiImplicitEulerOfTheFixedStep) {
    GameObject& ball = Make("ball", {0.0f, 10.0f, 0.0f});
    ball.AddComponent<engine::SphereCollider>();
    Rigidbody& body = AddBody(ball);
    float y = 10.0f;
    float vy = 0.0f;
    for (int step = 1; step <= 50; ++step) {
        Step();
        vy += -9.81f * kStep;
        y += vy * kStep;
        // Asserted at every step, so the test stops at the first one that drifts instead of
        // reporting all the later ones as well.
        ASSERT_NEAR(body.velocity().y, vy, kTolerance) << "step " << step;
        ASSERT_NEAR(ball.transform().position().y, y, kTolerance) << "step " << step;
    }
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f);
}

TEST_F(RigidbodyMotionTest, GravityIsTheWorldsAndCanBeChanged) {
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    GameObject& ball = Make("ball", {0.0f, 0.0f, 0.0f});
    Rigidbody& falling = AddBody(ball);
    Rigidbody& floating = AddBody(Make("floater", {5.0f, 0.0f, 0.0f}), false);
    // Set through the static call and read back from the world, since both mean the same gravity.
    // Bodies that already exist must pick it up: ten steps at 1 m/s² make 0.2 m/s.
    engine::Physics::SetGravity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.gravity(), Vector3(1.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(falling.velocity().x, 10 * kStep, kTolerance);
    EXPECT_NEAR(falling.velocity().y, 0.0f, kTolerance);
    ExpectNear(floating.velocity(), Vector3(0.0f));
    ExpectNear(floating.transform().position(), {5.0f, 0.0f, 0.0f});
}

TEST_F(RigidbodyMotionTest, KinematicBodySwitchesToDynamicAndBack) {
    GameObject& box = Make("box", {0.0f, 5.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    // Gravity is on from the start but has no effect while the body is kinematic.
    Rigidbody& body = AddBody(box, true, true);
    Step(10);
    ExpectNear(box.transform().position(), {0.0f, 5.0f, 0.0f});

    body.SetKinematic(false);
    Step();
    // One step's worth of gravity and no more: the body starts from rest, without making up for
    // the time it was held.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, kTolerance);
    Step(9);
    // Ten falling steps drop it by 0.003924 * 55 = 0.216 m, to about 4.78.
    EXPECT_LT(box.transform().position().y, 4.9f);

    body.SetKinematic(true);
    const Vector3 held = box.transform().position();
    Step(10);
    ExpectNear(box.transform().position(), held);
    // A kinematic body follows its transform.
    box.transform().SetPosition({3.0f, 3.0f, 0.0f});
    Step();
    ExpectNear(body.position(), {3.0f, 3.0f, 0.0f});

    body.SetKinematic(false);
    Step();
    // The jump from about 4.78 to 3 within one step would amount to roughly -89 m/s. None of that,
    // nor of the earlier fall, may be left when the body turns dynamic again.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, kTolerance);
}

TEST_F(RigidbodyMotionTest, KinematicMovePositionIsAppliedInTheStepAndWrittenBack) {
    GameObject& box = Make("box", {0.0f, 0.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    Rigidbody& body = AddBody(box, false, true);
    body.MovePosition({2.0f, 0.0f, 0.0f});
    body.MoveRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    // The move is only a request until the next step, so the transform has not changed yet.
    ExpectNear(box.transform().position(), {0.0f, 0.0f, 0.0f});
    Step();
    ExpectNear(box.transform().position(), {2.0f, 0.0f, 0.0f});
    ExpectNear(box.transform().forward(), {1.0f, 0.0f, 0.0f});
    // The target is reached once and then done with. Had the body kept the speed of that move, 2 m
    // per step, it would now be at x = 8.
    Step(3);
    ExpectNear(box.transform().position(), {2.0f, 0.0f, 0.0f});
}

TEST_F(RigidbodyMotionTest, PoseIsWrittenBackUnderAParent) {
    GameObject& parent = Make("parent", {5.0f, 1.0f, 0.0f});
    parent.transform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    parent.transform().SetLocalScale(Vector3(2.0f));
    GameObject& child = Make("child", {0.0f, 0.0f, 0.0f}, &parent.transform());
    // Scaled by 2 and turned a quarter about y, the offset (1, 4, 0) becomes (0, 8, -2), so the
    // child starts at (5, 9, -2) in the world. Gravity must still pull along world y, whatever the
    // parent's turn and scale.
    child.transform().SetLocalPosition({1.0f, 4.0f, 0.0f});
    const Vector3 start = child.transform().position();
    child.AddComponent<engine::SphereCollider>();
    Rigidbody& body = AddBody(child);
    float y = start.y;
    float vy = 0.0f;
    for (int step = 0; step < 20; ++step) {
        Step();
        vy += -9.81f * kStep;
        y += vy * kStep;
    }
    ExpectNear(child.transform().position(), {start.x, y, start.z});
    ExpectNear(body.position(), child.transform().position());
    // The world pose has to be converted back through the parent; written straight into the local
    // position it would put the child elsewhere.
    ExpectNear(child.transform().localPosition(),
               parent.transform().InverseTransformPoint(child.transform().position()));
    ExpectNear(parent.transform().position(), {5.0f, 1.0f, 0.0f});
}

TEST_F(RigidbodyMotionTest, MovedTransformTeleportsADynamicBodyKeepingItsVelocity) {
    GameObject& ball = Make("ball", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = AddBody(ball, false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Step(5);
    ball.transform().SetPosition({10.0f, 2.0f, 0.0f});
    Step();
    // The body continues from the new place with one step of its old 1 m/s, hence 10.02. The jump
    // itself must not be turned into speed.
    ExpectNear(ball.transform().position(), {10.0f + kStep, 2.0f, 0.0f});
    ExpectNear(body.velocity(), {1.0f, 0.0f, 0.0f});
}

TEST_F(RigidbodyMotionTest, FrozenAxesDoNotMove) {
    GameObject& box = Make("box", {0.0f, 0.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    Rigidbody& body = AddBody(box, false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                        engine::RigidbodyConstraints::FreezeRotation);
    // Pushed at the top of the box, the impulse has a part along z and a torque of (0.5, 0, -0.5),
    // so without the constraints the box would both slide in z and tumble.
    body.AddForceAtPosition({1.0f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f}, engine::ForceMode::Impulse);
    Step(10);
    EXPECT_GT(box.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(box.transform().position().z, 0.0f);
    ExpectNear(body.angularVelocity(), Vector3(0.0f));
    ExpectNear(box.transform().forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(RigidbodyMotionTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    Rigidbody& body = AddBody(Make("box", {0.0f, 0.0f, 0.0f}), false);
    body.SetMass(2.0f);
    // Impulse and velocity change show at once, without a step. Only the impulse is divided by the
    // mass: 4 / 2 = 2 m/s.
    body.AddForce({4.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    ExpectNear(body.velocity(), {2.0f, 0.0f, 0.0f});
    body.AddForce({0.0f, 3.0f, 0.0f}, engine::ForceMode::VelocityChange);
    ExpectNear(body.velocity(), {2.0f, 3.0f, 0.0f});
    // Force and acceleration are gathered until the next step, and only the force is divided by
    // the mass: (100 / 2 + 10) * 0.02 = 1.2 m/s.
    body.AddForce({0.0f, 0.0f, 100.0f}, engine::ForceMode::Force);
    body.AddForce({0.0f, 0.0f, 10.0f}, engine::ForceMode::Acceleration);
    Step();
    ExpectNear(body.velocity(), {2.0f, 3.0f, (100.0f / 2.0f + 10.0f) * kStep});
    // Gathered forces last for a single step, so the second one adds nothing.
    Step();
    EXPECT_NEAR(body.velocity().z, (100.0f / 2.0f + 10.0f) * kStep, kTolerance);
}

TEST_F(RigidbodyMotionTest, SleepingBodyStaysUntilWokenUp) {
    GameObject& ball = Make("ball", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = AddBody(ball);
    Step();
    // Sleeping drops the speed gained in the first step, and gravity alone does not wake the body.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    ExpectNear(body.velocity(), Vector3(0.0f));
    const float y = ball.transform().position().y;
    Step(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Step(10);
    EXPECT_LT(ball.transform().position().y, y);
}

TEST_F(RigidbodyMotionTest, BodyThatDetectsNoCollisionsFallsThroughTheGround) {
    AddBox(Make("ground", {0.0f, -0.5f, 0.0f}), {10.0f, 1.0f, 10.0f});
    GameObject& box = Make("box", {0.0f, 1.0f, 0.0f});
    AddBox(box, Vector3(1.0f));
    Rigidbody& body = AddBody(box);
    body.SetDetectCollisions(false);
    // In free fall the box gets from 1 to about -4; stopped by the ground it would rest at 0.5.
    Step(50);
    EXPECT_LT(box.transform().position().y, -2.0f);
    body.SetDetectCollisions(true);
    EXPECT_TRUE(body.detectCollisions());
}

// A rag doll's bone: kinematic and without a collider while its owner lives, carried around by
// its parent; then its collider comes on and it pushes, then it falls from where it is now.
TEST_F(RigidbodyMotionTest, ColliderlessKinematicBodyTakesPartOnceItHasACollider) {
    AddBox(Make("ground", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
    GameObject& carrier = Make("carrier", {0.0f, 3.0f, 0.0f});
    GameObject& bone = Make("bone", {0.0f, 3.0f, 0.0f}, &carrier.transform());
    engine::BoxCollider& boneBox = AddBox(bone, Vector3(1.0f));
    boneBox.SetEnabled(false);
    Rigidbody& boneBody = AddBody(bone, true, true);
    for (int step = 1; step <= 25; ++step) {
        // The bone sits at its carrier's position, so moving the carrier alone must bring the body
        // along, ending at x = -0.2 * 25 = -5.
        carrier.transform().SetPosition({-0.2f * step, 0.6f, 0.0f});
        Step();
    }
    ExpectNear(boneBody.position(), {-5.0f, 0.6f, 0.0f});

    GameObject& ball = Make("ball", {-3.5f, 0.6f, 0.0f});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    Rigidbody& ballBody = AddBody(ball, false);
    boneBox.SetEnabled(true);
    for (int step = 1; step <= 10; ++step) {
        // The bone's front starts at -4.5 and the ball's near side is at -4, so at 0.1 m per step
        // they meet halfway through the loop. Both hover 0.1 m above the ground, which keeps
        // friction out of it.
        boneBody.MovePosition({-5.0f + 0.1f * step, 0.6f, 0.0f});
        Step();
    }
    EXPECT_GT(ballBody.velocity().x, 0.5f) << "the bone must push what it runs into";

    boneBody.SetKinematic(false);
    // Let go at x = -4, where the moves left it, while the carrier still stands at -5. It has to
    // drop the last 0.1 m from there and not return to its parent.
    Step(50);
    EXPECT_NEAR(bone.transform().position().x, -4.0f, 0.2f);
    EXPECT_NEAR(bone.transform().position().y, 0.5f, 0.05f) << "it lands on the ground";
}

// ---- explosions ----------------------------------------------------------------------------

struct ExplosionCase {
    const char* name;
    Vector3 bodyAt;
    float upwardsModifier;
    Vector3 expectedVelocity;  // force 10 at the origin, radius 4, body of 2 kg
};

class ExplosionTest : public physics_testing::PhysicsFixture,
                      public ::testing::WithParamInterface<ExplosionCase> {};

// Distance counts to the body's centre, not to its nearest face: at 2 m the share is 1 - 2 / 4 =
// 0.5, giving 10 * 0.5 / 2 = 2.5 m/s, whereas the face at 1.75 m would give 2.8. The push goes
// through the centre, so the box gets no spin.
TEST_P(ExplosionTest, ImpulseFallsOffLinearlyToTheRadius) {
    const ExplosionCase& row = GetParam();
    GameObject& box = Make("box", row.bodyAt);
    AddBox(box, Vector3(0.5f));
    Rigidbody& body = AddBody(box, false);
    body.SetMass(2.0f);
    body.AddExplosionForce(10.0f, Vector3(0.0f), 4.0f, row.upwardsModifier,
                           engine::ForceMode::Impulse);
    ExpectNear(body.velocity(), row.expectedVelocity);
    ExpectNear(body.angularVelocity(), Vector3(0.0f));
}

const float kDiagonal = 2.5f / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Rigidbody, ExplosionTest,
    ::testing::Values(
        ExplosionCase{"AtThePointFullForceUp", {0, 0, 0}, 0.0f, {0, 5.0f, 0}},
        ExplosionCase{"AtHalfRadiusHalfForce", {2, 0, 0}, 0.0f, {2.5f, 0, 0}},
        ExplosionCase{"AtTheRadiusNothing", {4, 0, 0}, 0.0f, {0, 0, 0}},
        ExplosionCase{"BeyondTheRadiusNothing", {0, -6, 0}, 0.0f, {0, 0, 0}},
        ExplosionCase{"UpwardsModifierLifts", {2, 0, 0}, 2.0f, {kDiagonal, kDiagonal, 0}},
        ExplosionCase{"AtThePointWithModifierStraightUp", {0, 0, 0}, 2.0f, {0, 5.0f, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
