/*
 * Drives the audio service without a sound device by pulling mixed samples straight from it and
 * looking at their peaks and at the voice count. Requests go in through the service and show in
 * the mixer after a pull, so the tests alternate the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixTestClips.h"
#include "engine/core/Time.h"
#include "support/SceneFixture.h"

namespace {

class AudioSystemTest : public testing_support::SceneFixture {
protected:
    std::vector<float> Pull(int frames) {
        // The mix writes two samples for each frame, so 100 frames need 200 floats.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.Mix(out.data(), frames);
        return out;
    }

    engine::AudioSystem audio{host};
    engine::AudioClip clip = audio_test::ConstantClip(48000, 0.5f);
};

TEST_F(AudioSystemTest, ClosedServiceDropsEveryRequestAndTheGameRunsOn) {
    EXPECT_EQ(engine::AudioSystem::Current(), &audio);
    // The service starts closed. A refused request must not be kept either: the pull after opening
    // is silent.
    EXPECT_EQ(audio.Play({.clip = &clip}), engine::kNoVoice);
    Step(3);
    audio.SetOpen(true);
    EXPECT_EQ(audio_test::Peaks(Pull(100)).peak(), 0.0f);
    EXPECT_EQ(audio.mixer().droppedCommands(), 0u);
}

TEST_F(AudioSystemTest, OpenServicePlaysAndStopsByVoice) {
    audio.SetOpen(true);
    const engine::VoiceId first = audio.Play({.clip = &clip});
    const engine::VoiceId second = audio.Play({.clip = &clip});
    ASSERT_NE(first, engine::kNoVoice);
    ASSERT_NE(first, second);
    // Lets the mixer take in the requests before its voices are counted.
    Pull(10);
    EXPECT_EQ(audio.mixer().activeVoices(), 2);
    audio.Stop(first);
    Pull(10);
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    audio.StopAll();
    Pull(10);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

// The frame's end hands the host's time scale to the mix: a game paused by its time scale
// is silent until the scale comes back.
TEST_F(AudioSystemTest, FollowsTheHostsTimeScaleAtTheEndOfEachFrame) {
    audio.SetOpen(true);
    audio.Play({.clip = &clip});
    engine::Time::SetTimeScale(0.0f);
    EXPECT_GT(audio_test::Peaks(Pull(100)).peak(), 0.3f);  // not yet told
    // Ending a frame is what passes the new scale on; setting it alone left the mix audible.
    Step();
    const std::vector<float> paused = Pull(9600);
    EXPECT_EQ(audio_test::Peaks(paused, 4800).peak(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    Step();
    EXPECT_GT(audio_test::Peaks(Pull(4800), 2400).peak(), 0.3f);
}

}  // namespace
