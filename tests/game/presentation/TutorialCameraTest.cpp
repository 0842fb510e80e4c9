// The opening pan: after Play the castle view holds the player's castle for half the wait, the
// enemy castle's camera the whole wait, then the castle view returns and the match starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/presentation/CameraFixture.h"

namespace {

using camera_support::CameraFixture;

class TutorialCameraTest : public CameraFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        game::GameManager::Instance->GameStartAction.Subscribe(this, [this] {
            ++gameStarts;
            castleViewAtStart = CastleViewOn();
            enemyShotAtStart = EnemyShotOn();
        });
    }
    void TearDown() override {
        game::GameManager::Instance->GameStartAction.Unsubscribe(this);
        CameraFixture::TearDown();
    }

    // Frames from Play to the end of a wait that starts `afterFrames` frames after it. A wait
    // lasts at least until the next frame.
    static int WaitEnd(int afterFrames, float seconds) {
        return afterFrames + std::max(1, Frames(seconds));
    }

    int gameStarts = 0;
    bool castleViewAtStart = false;
    bool enemyShotAtStart = true;
};

TEST_P(TutorialCameraTest, ShowsThePlayerThenTheEnemyThenThePlayerAndStartsTheMatch) {
    const float wait = GetParam();
    pan().tutorialTimeWait = wait;
    cameras().OnGameStartResponse();
    const int enemyShot = WaitEnd(0, wait * 0.5f);
    const int back = WaitEnd(enemyShot, wait);

    Step(enemyShot - 1);
    EXPECT_TRUE(CastleViewOn());
    EXPECT_FALSE(EnemyShotOn());
    EXPECT_EQ(Framed(*registry().targetGroupPlatform), PartsOf(player()));
    Step();
    EXPECT_FALSE(CastleViewOn());
    EXPECT_TRUE(EnemyShotOn());
    EXPECT_EQ(Live(), registry().tutorialEnemyCamera.Get());
    EXPECT_NEAR(registry().mainCamera->transform().position().x, kEnemyCastleX + 1.0f, 1e-4f)
        << "centred on the enemy's parts";
    Step(back - enemyShot - 1);
    EXPECT_TRUE(EnemyShotOn());
    EXPECT_EQ(gameStarts, 0);
    EXPECT_EQ(CallCount("player.SpawnArrows"), 0);
    Step();
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(castleViewAtStart) << "the match starts on the castle view";
    EXPECT_FALSE(enemyShotAtStart);
    EXPECT_EQ(CallCount("player.SpawnArrows"), 1) << "the player's first volley is readied";
    EXPECT_EQ(Live(), registry().platformVirtualCameraPlatform.Get());
    StepSeconds(wait * 2.0f + 1.0f);
    EXPECT_EQ(gameStarts, 1) << "one pan, one start";
    EXPECT_TRUE(CastleViewOn());
}

// A wait of 0 still makes both switches, each on its own frame.
INSTANTIATE_TEST_SUITE_P(Waits, TutorialCameraTest, ::testing::Values(0.0f, 0.5f, 2.0f),
                         [](const auto& info) {
                             return "Wait" + std::to_string(static_cast<int>(info.param * 10));
                         });

}  // namespace
