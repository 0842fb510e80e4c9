// The castle view's shake: the noise gain rises to the peak in half the shake time and falls
// back to 0 in the other half; shakes are not merged.

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/GameReferenceManager.h"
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

}  // namespace
