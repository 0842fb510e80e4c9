/*
 * Checks the noise curve by itself and then the camera shake made from it. The curve tests sample
 * ValueNoise directly for range, smoothness and dependence on seed and channel. The shake tests
 * let a brain show one noisy virtual camera and compare the main camera's pose with that camera's
 * own transform: the difference between the two is the shake. They run at several gains, with 0 as
 * the case where nothing may move.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSceneFixture.h"
#include "engine/camera/ValueNoise.h"

namespace {

using engine::ValueNoise;
using engine::Vector3;

TEST(ValueNoiseTest, StaysWithinOneAndMovesSmoothly) {
    const ValueNoise noise(42);
    constexpr double kStep = 1e-3;
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    float lowest = 1.0f;
    float highest = -1.0f;
    float largestJump = 0.0f;
    // Starting below zero takes the curve across the origin, where finding the cell by truncation
    // instead of floor would break it.
    float previous = noise.Sample(0, -50.0);
    for (double x = -50.0 + kStep; x < 50.0; x += kStep) {
        const float value = noise.Sample(0, x);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        largestJump = std::max(largestJump, std::abs(value - previous));
        previous = value;
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, -0.5f) << "the noise uses its range";
    EXPECT_GT(highest, 0.5f);
    // The quintic fade's slope is at most 15/8 per cell, over a value range of 2.
    EXPECT_LT(largestJump, 2.0f * 1.875f * static_cast<float>(kStep) * 1.01f);
}

TEST(ValueNoiseTest, SeedAndChannelPickTheCurve) {
    const ValueNoise noise(7);
    const ValueNoise same(7);
    const ValueNoise other(8);
    int differentSeed = 0;
    int differentChannel = 0;
    for (int i = 0; i < 64; ++i) {
        // The step of 0.37 spreads the samples over different places within the cells.
        const double x = i * 0.37;
        EXPECT_EQ(noise.Sample(0, x), same.Sample(0, x));
        differentSeed += noise.Sample(0, x) != other.Sample(0, x);
        differentChannel += noise.Sample(0, x) != noise.Sample(1, x);
    }
    // Two unrelated curves may still meet by chance, so up to 3 equal samples out of 64 are
    // allowed.
    EXPECT_GT(differentSeed, 60);
    EXPECT_GT(differentChannel, 60);
}

// The shake as the main camera shows it: its offset from the live virtual camera's pose.
class CameraShakeTest : public camera_tests::CameraSceneFixture,
                        public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        MakeBrain();
        // The camera is turned so that its own axes differ from the world's; a shake applied along
        // the wrong axes would then break the bounds.
        shaker = &MakeVirtualCamera("shaker", {1, 2, -10}, {15, 30, 0});
        engine::CameraNoise& noise = shaker->noise();
        noise.positionAmplitude = {0.2f, 0.1f, 0.05f};
        noise.rotationAmplitude = {2.0f, 1.0f, 0.5f};
        noise.frequency = 3.0f;
        noise.amplitudeGain = GetParam();
    }

    engine::VirtualCamera* shaker = nullptr;
};

TEST_P(CameraShakeTest, OffsetStaysWithinTheScaledAmplitude) {
    const float gain = GetParam();
    const engine::CameraNoise& noise = shaker->noise();
    const Vector3 positionBound = noise.positionAmplitude * gain;
    // Turns about three axes combine to an angle no larger than their sum: at gain 2 that is (2 +
    // 1 + 0.5) * 2 = 7 degrees.
    const float rotationBound =
        (noise.rotationAmplitude.x + noise.rotationAmplitude.y + noise.rotationAmplitude.z) * gain;
    float largestOffset = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const engine::Transform& main = engine::Camera::main()->transform();
        const engine::Transform& pose = shaker->transform();
        // The amplitudes are per axis of the camera, so the world offset is turned into its local
        // space before it is compared.
        const Vector3 local = pose.InverseTransformDirection(main.position() - pose.position());
        EXPECT_LE(std::abs(local.x), positionBound.x + 1e-5f);
        EXPECT_LE(std::abs(local.y), positionBound.y + 1e-5f);
        EXPECT_LE(std::abs(local.z), positionBound.z + 1e-5f);
        const float turned =
            glm::degrees(glm::angle(glm::inverse(pose.rotation()) * main.rotation()));
        // The angle may come out the long way round, since a quaternion and its negative are the
        // same rotation: 358 degrees counts as 2.
        EXPECT_LE(std::min(turned, 360.0f - turned), rotationBound + 1e-2f);
        largestOffset = std::max(largestOffset, glm::length(local));
    }
    if (gain == 0.0f) {
        EXPECT_EQ(largestOffset, 0.0f);
    } else {
        // At gain 2 the bound (0.4, 0.2, 0.1) has length 0.46, so the largest offset must pass
        // 0.14.
        EXPECT_GT(largestOffset, 0.3f * glm::length(positionBound)) << "the camera shakes";
    }
}

TEST_P(CameraShakeTest, NoiseLeavesTheVirtualCameraItselfAlone) {
    Step(20);
    // The comparison is exact: a shake written into the virtual camera's own transform would
    // remain there and show after 20 frames.
    EXPECT_EQ(shaker->transform().position(), Vector3(1, 2, -10));
}

INSTANTIATE_TEST_SUITE_P(Gains, CameraShakeTest, ::testing::Values(0.0f, 0.5f, 2.0f),
                         [](const auto& info) {
                             // A test name cannot hold a decimal point, so the gain is multiplied
                             // by 10: Gain0, Gain5 and Gain20.
                             return "Gain" + std::to_string(static_cast<int>(info.param * 10));
                         });

}  // namespace
