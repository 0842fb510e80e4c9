// The slow motion of an explosion: time scale 0.3, back to exactly 1 over 2 s of scaled time.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/weapons/PowerUpManager.h"
#include "support/SceneFixture.h"

namespace {

// Drives a PowerUpManager frame by frame and watches the global time scale fall to 0.3 and climb
// back to 1. The scale is shared by the whole process, so TearDown resets it for whatever test
// runs next.
class SlowMotionTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        powerUps = host.CreateObject("power-ups").AddComponent<game::PowerUpManager>();
        Step();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Frames until the time scale is back at 1, at most `limit`.
    int FramesUntilFullSpeed(int limit) {
        int frames = 0;
        // The limit ends the loop if the scale never recovers; a result below it proves that full
        // speed was reached.
        while (engine::Time::timeScale() < 1.0f && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    engine::Ref<game::PowerUpManager> powerUps;
};

TEST_F(SlowMotionTest, ExplosionSlowsTimeAndTheReturnTakesLongerThanTwoRealSeconds) {
    powerUps->ExplosionTimeSlow();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    const int frames = FramesUntilFullSpeed(1000);
    // At scale 0.3 a full second of frames advances the tween by only 0.3 s, so its 2 s must span
    // more frame time than that.
    EXPECT_GT(frames * kFrame, 2.0 + kFrame) << "the tween's own clock runs slow";
    EXPECT_LT(frames, 1000);
    Step(20);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "exactly 1, and it stays";
}

TEST_F(SlowMotionTest, SecondExplosionRestartsTheSlowMotionAndBothEndAtOne) {
    powerUps->ExplosionTimeSlow();
    Step(30);
    // Proves the first return is under way, so the 0.3 below can only come from the second call.
    ASSERT_GT(engine::Time::timeScale(), 0.3f);
    powerUps->ExplosionTimeSlow();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    FramesUntilFullSpeed(1000);
    Step(200);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
