/*
 * Checks the rotation helpers and the angle wrap against values worked out by hand. Rotations are
 * judged by what they do to an axis, or by whether angles read back from one rebuild it, since one
 * rotation has many angle triples. The tests stand alone and share only the vector comparison and
 * the forward axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using engine::Vector3;
using namespace engine::math;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vector3 kForward(0.0f, 0.0f, 1.0f);

TEST(EulerTest, AimingRotationsTurnForwardIntoTheScreenPlane) {
    for (float a : {0.0f, 30.0f, 45.0f, 80.0f, -20.0f}) {
        const float r = a * kDegToRad;
        // With a = 30, x tips forward to (0, -0.5, 0.87), and y 90 then swings +z into +x, which
        // gives (0.87, -0.5, 0).
        ExpectNear(Euler(a, 90.0f, -90.0f) * kForward, {std::cos(-r), std::sin(-r), 0.0f});
        ExpectNear(Euler(-a, -90.0f, -90.0f) * kForward, {-std::cos(r), std::sin(r), 0.0f});
    }
}

TEST(EulerTest, ComposesZThenXThenY) {
    const Vector3 right(1.0f, 0.0f, 0.0f);
    // z 90 turns right into up; x 90 then turns up into +z; y 90 turns +z into +x.
    ExpectNear(Euler(0, 0, 90) * right, {0, 1, 0});
    ExpectNear(Euler(90, 0, 90) * right, {0, 0, 1});
    ExpectNear(Euler(90, 90, 90) * right, {1, 0, 0});
}

TEST(EulerTest, ReadBackLiesInRangeAndRebuildsTheRotation) {
    const Vector3 cases[] = {{30, 90, -90}, {-30, -90, -90}, {10, 20, 30}, {-45, 200, 359},
                             {90, 15, 0},   {-90, 40, 0},    {0, 0, 0}};
    for (const Vector3& degrees : cases) {
        const engine::Quaternion q = Euler(degrees);
        const Vector3 back = EulerAngles(q);
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        const engine::Quaternion rebuilt = Euler(back);
        // q and -q are the same rotation, so the dot product may also be -1. The angles are not
        // compared with the input, because at x = 90 or -90 only a combination of y and z is
        // fixed.
        EXPECT_NEAR(std::abs(glm::dot(q, rebuilt)), 1.0f, 1e-4f) << degrees.x << " " << degrees.y;
    }
    ExpectNear(EulerAngles(Euler(30, 90, -90)), {30, 90, 270});
}

TEST(LookRotationTest, KeepsForwardAndUp) {
    const Vector3 forward = glm::normalize(Vector3(1, 2, 3));
    const engine::Quaternion q = LookRotation(forward, {0, 1, 0});
    ExpectNear(q * kForward, forward);
    EXPECT_NEAR(glm::dot(q * Vector3(1, 0, 0), Vector3(0, 1, 0)), 0.0f, 1e-5f);  // right is level
    EXPECT_GT((q * Vector3(0, 1, 0)).y, 0.0f);
    ExpectNear(LookRotation({0, 1, 0}, {0, 1, 0}) * kForward, {0, 1, 0});  // parallel to up
    ExpectNear(LookRotation({0, 0, 0}) * kForward, kForward);              // zero: identity
}

TEST(WrapDegreesTest, WrapsIntoHalfOpenRange) {
    EXPECT_FLOAT_EQ(WrapDegrees(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(WrapDegrees(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(WrapDegrees(725.0f), 5.0f);
    // In float, -1e-9 + 360 rounds to 360, which the range leaves out, so the result has to fold
    // to 0.
    EXPECT_FLOAT_EQ(WrapDegrees(-1e-9f), 0.0f);
}

}  // namespace
