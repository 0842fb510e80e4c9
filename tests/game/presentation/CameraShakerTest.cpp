// The castle view's shake: the noise gain rises to the peak in half the shake time and falls
// back to 0 in the other half; shakes are not merged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonReader.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/CameraConfigReader.h"
#include "game/presentation/CameraShaker.h"
#include "support/SceneFixture.h"

namespace {

class CameraShakerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        game::GameReferenceManager& registry =
            host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
        castleView = host.CreateObject("castle view").AddComponent<engine::VirtualCamera>();
        registry.platformVirtualCameraPlatform = castleView;
        shaker = host.CreateObject("shaker").AddComponent<game::CameraShaker>();
        shaker->shakeTime = 0.4f;
        shaker->shakeGainAmount = 2.0f;
        Step();
    }
    void TearDown() override { game::GameReferenceManager::Instance = nullptr; }

    float Gain() const { return castleView->noise().amplitudeGain; }

    engine::Ref<engine::VirtualCamera> castleView;
    engine::Ref<game::CameraShaker> shaker;
};

TEST_F(CameraShakerTest, GainRisesToThePeakAndFallsBackToZero) {
    EXPECT_EQ(shaker->noiseChannel, &castleView->noise()) << "the castle view, whatever was set";
    shaker->ShakeCamera();
    EXPECT_TRUE(shaker->isShakeCamera);
    Step(10);  // 0.2 s: the rise is over
    EXPECT_FLOAT_EQ(Gain(), 2.0f);
    Step(5);
    EXPECT_GT(Gain(), 0.0f);
    EXPECT_LT(Gain(), 2.0f);
    Step(6);
    EXPECT_FLOAT_EQ(Gain(), 0.0f);
}

TEST_F(CameraShakerTest, ShakesRunSideBySideAndTheFallRunsInScaledTime) {
    shaker->ShakeCamera();
    Step(5);
    shaker->ShakeCamera();  // a second hurt half way up
    Step(6);
    const float afterFirstPeak = Gain();
    EXPECT_GT(afterFirstPeak, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    Step(40);
    EXPECT_FLOAT_EQ(Gain(), afterFirstPeak) << "a stopped game freezes the shake";
    engine::Time::SetTimeScale(1.0f);
    Step(40);
    EXPECT_FLOAT_EQ(Gain(), 0.0f) << "both shakes end at rest";
}

// With the shipped shake, a hit visibly shakes the castle view: the noise used to run at one
// cell a second, so a shake of a fraction of a second drifted the view by a tenth of a degree
// and nobody saw it. The shake must turn the view by more than half a degree (some 6 pixels
// of a 720-pixel window at 60 degrees), swing both ways, and end at rest.
class ShippedCameraShakeTest : public testing_support::SceneFixture {};

TEST_F(ShippedCameraShakeTest, AHitShakesTheCastleViewVisiblyBothWaysAndEndsAtRest) {
    std::vector<std::string> problems;
    engine::JsonReader reader("cameras.json", problems);
    ASSERT_TRUE(reader.LoadFile(std::string(QUELLMOOR_SOURCE_ASSETS) + "/config/cameras.json"));
    const game::CameraSettings settings = game::CameraConfigReader(reader).ReadCameraSettings();
    ASSERT_TRUE(problems.empty()) << problems.front();

    game::GameReferenceManager& registry =
        host.CreateObject("registry").AddComponent<game::GameReferenceManager>();
    engine::VirtualCamera& castleView =
        host.CreateObject("castle view").AddComponent<engine::VirtualCamera>();
    registry.platformVirtualCameraPlatform = castleView;
    game::CameraShaker& shaker = host.CreateObject("shaker").AddComponent<game::CameraShaker>();
    shaker.shakeTime = settings.shakeTime;
    shaker.shakeGainAmount = settings.shakeGainAmount;
    shaker.shakeNoise = settings.shakeNoise;
    Step();
    shaker.ShakeCamera();
    float largest = 0.0f;
    bool left = false;
    bool right = false;
    const int frames = static_cast<int>(std::ceil(settings.shakeTime * 60.0f)) + 2;
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        const float yaw = castleView.noise().RotationOffsetDegrees().y;
        largest = std::max(largest, glm::length(castleView.noise().RotationOffsetDegrees()));
        left = left || yaw < -0.1f;
        right = right || yaw > 0.1f;
    }
    EXPECT_GT(largest, 0.5f) << "degrees";
    EXPECT_TRUE(left && right) << "a shake, not a drift";
    EXPECT_FLOAT_EQ(castleView.noise().amplitudeGain, 0.0f);
    game::GameReferenceManager::Instance = nullptr;
}

}  // namespace
