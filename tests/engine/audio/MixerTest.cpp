#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/MixTestClips.h"
#include "engine/audio/Mixer.h"

namespace {

using engine::AudioBus;
using engine::AudioCommand;
using engine::Mixer;
using engine::PlayRequest;

void Play(Mixer& mixer, const engine::AudioClip& clip, PlayRequest request = {}) {
    static engine::VoiceId next = 1;
    request.clip = &clip;
    AudioCommand command;
    command.kind = AudioCommand::Kind::Play;
    command.voice = next++;
    command.play = request;
    ASSERT_TRUE(mixer.Send(command));
}

void Send(Mixer& mixer, AudioCommand::Kind kind, float value, AudioBus bus = AudioBus::Effects) {
    AudioCommand command;
    command.kind = kind;
    command.value = value;
    command.bus = bus;
    ASSERT_TRUE(mixer.Send(command));
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// Forty full-scale impacts starting on the same sample, and the same again while the first
// ones still ring: the mix stays below full scale all the way, and is loud, not ducked away.
TEST(Limiter, FortyFullScaleVoicesAtOnceNeverClip) {
    Mixer mixer;
    const engine::AudioClip square = audio_test::SquareClip(24000);
    for (int i = 0; i < 40; ++i) {
        Play(mixer, square, {.pan = (i % 5 - 2) * 0.5f});
    }
    const std::vector<float> first = MixFrames(mixer, 6000);
    for (int i = 0; i < 40; ++i) {
        Play(mixer, square);
    }
    const std::vector<float> second = MixFrames(mixer, 24000);
    for (const std::vector<float>* part : {&first, &second}) {
        const audio_test::Channels peaks = audio_test::Peaks(*part);
        EXPECT_LE(peaks.peak(), engine::Limiter::kCeiling);
        EXPECT_GT(peaks.peak(), 0.8f);
    }
}

TEST(Limiter, LeavesQuietSoundAloneAndRecoversAfterALoudOne) {
    engine::Limiter limiter(0.05f);
    std::vector<float> loud(2 * 480, 4.0f);
    limiter.Process(loud.data(), 480);
    EXPECT_NEAR(loud[0], engine::Limiter::kCeiling, 1e-6f);
    std::vector<float> quiet(2 * 48000, 0.25f);
    limiter.Process(quiet.data(), 48000);
    EXPECT_NEAR(quiet.back(), 0.25f, 1e-4f);  // a second later, at full gain again
    std::vector<float> broken{NAN, INFINITY};
    limiter.Process(broken.data(), 1);
    EXPECT_EQ(broken[0], 0.0f);
    EXPECT_EQ(broken[1], 0.0f);
}

TEST(Mixer, PansWithEqualPowerAndSumsBusTimesMaster) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    const float half = std::sqrt(0.5f);
    for (const Case& c :
         {Case{-1.0f, 0.5f, 0.0f}, Case{0.0f, 0.5f * half, 0.5f * half}, Case{1.0f, 0.0f, 0.5f}}) {
        Mixer mixer;
        const engine::AudioClip clip = audio_test::ConstantClip(4800, 0.5f);
        Play(mixer, clip, {.pan = c.pan});
        const std::vector<float> out = MixFrames(mixer, 100);
        EXPECT_NEAR(out[100], c.left, 1e-5f) << "pan " << c.pan;
        EXPECT_NEAR(out[101], c.right, 1e-5f) << "pan " << c.pan;
    }
    Mixer mixer;
    const engine::AudioClip clip = audio_test::ConstantClip(4800, 0.4f);
    Send(mixer, AudioCommand::Kind::MasterGain, 0.5f);
    Send(mixer, AudioCommand::Kind::BusGain, 0.0f, AudioBus::Effects);
    Send(mixer, AudioCommand::Kind::BusGain, 0.5f, AudioBus::Ui);
    Play(mixer, clip, {.bus = AudioBus::Effects, .pan = -1.0f});
    Play(mixer, clip, {.bus = AudioBus::Ui, .pan = 1.0f});
    Play(mixer, clip, {.bus = AudioBus::Ambience, .pan = 1.0f});
    const std::vector<float> out = MixFrames(mixer, 10);
    EXPECT_EQ(out[10], 0.0f);                                 // effects at 0
    EXPECT_NEAR(out[11], 0.4f * 0.25f + 0.4f * 0.5f, 1e-5f);  // UI and ambience
}

TEST(Mixer, OneShotEndsAfterItsLengthAndLoopKeepsGoing) {
    Mixer mixer;
    const engine::AudioClip clip = audio_test::ConstantClip(1000, 0.5f);
    Play(mixer, clip);
    Play(mixer, clip, {.loop = true});
    const std::vector<float> out = MixFrames(mixer, 3000);
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_NEAR(out[2 * 500], 2 * 0.5f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(out[2 * 2500], 0.5f * std::sqrt(0.5f), 1e-5f);
}

// A pause stands the game's sounds still where they are and silences them; ambience and UI
// play on. Going on again picks the sound up where it stopped.
TEST(Mixer, PauseHoldsGameTimeVoicesAndLetsRealTimeOnesPlay) {
    Mixer mixer;
    const engine::AudioClip effect = audio_test::ConstantClip(9600, 0.5f);
    const engine::AudioClip wind = audio_test::ConstantClip(48000, 0.25f);
    Play(mixer, effect, {.pan = -1.0f});
    Play(mixer, wind, {.bus = AudioBus::Ambience, .pan = 1.0f, .loop = true, .gameTime = false});
    MixFrames(mixer, 4800);
    Send(mixer, AudioCommand::Kind::TimeScale, 0.0f);
    const std::vector<float> paused = MixFrames(mixer, 48000);
    const audio_test::Channels settled = audio_test::Peaks(paused, 4800);
    EXPECT_EQ(settled.leftPeak, 0.0f);
    EXPECT_NEAR(settled.rightPeak, 0.25f, 1e-5f);
    EXPECT_EQ(mixer.activeVoices(), 2);
    Send(mixer, AudioCommand::Kind::TimeScale, 1.0f);
    const std::vector<float> resumed = MixFrames(mixer, 4800);
    EXPECT_NEAR(audio_test::Peaks(resumed, 2400).leftPeak, 0.5f, 1e-3f);
    MixFrames(mixer, 4800);
    EXPECT_EQ(mixer.activeVoices(), 1);  // the effect has played its whole length by now
}

// Under slow motion a game-time sound plays at the game's rate: a third of the speed lasts
// three times as long (and sounds lower), while a real-time one keeps its length.
TEST(Mixer, SlowMotionStretchesGameTimeVoicesOnly) {
    Mixer mixer;
    Send(mixer, AudioCommand::Kind::TimeScale, 1.0f / 3.0f);
    MixFrames(mixer, 4800);  // the rate has eased to the new scale
    const engine::AudioClip clip = audio_test::ConstantClip(4800, 0.5f);
    Play(mixer, clip);
    Play(mixer, clip, {.bus = AudioBus::Ui, .gameTime = false});
    MixFrames(mixer, 4900);
    EXPECT_EQ(mixer.activeVoices(), 1);
    MixFrames(mixer, 9000);
    EXPECT_EQ(mixer.activeVoices(), 1);
    MixFrames(mixer, 600);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, ANewSoundTakesTheOldestVoiceWhenAllArePlaying) {
    Mixer mixer;
    const engine::AudioClip clip = audio_test::ConstantClip(48000, 0.01f);
    const engine::AudioClip loud = audio_test::ConstantClip(48000, 0.3f);
    Play(mixer, clip, {.loop = true});
    for (int i = 1; i < Mixer::kVoiceCount; ++i) {
        Play(mixer, clip);
        MixFrames(mixer, 10);
    }
    EXPECT_EQ(mixer.activeVoices(), Mixer::kVoiceCount);
    Play(mixer, loud, {.pan = -1.0f});
    const std::vector<float> out = MixFrames(mixer, 1);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kVoiceCount);
    // The newcomer plays; the loop is kept, one of the one-shots gave way.
    EXPECT_GT(out[0], 0.3f);
    EXPECT_LT(out[1], 0.01f * Mixer::kVoiceCount * std::sqrt(0.5f));
}

TEST(AudioCommandQueue, KeepsOrderAndRefusesWhenFullWithoutWaiting) {
    engine::AudioCommandQueue queue;
    AudioCommand command;
    for (std::size_t i = 0; i + 1 < engine::AudioCommandQueue::kCapacity; ++i) {
        command.voice = static_cast<engine::VoiceId>(i);
        ASSERT_TRUE(queue.Push(command));
    }
    EXPECT_FALSE(queue.Push(command));
    EXPECT_EQ(queue.dropped(), 1u);
    AudioCommand taken;
    for (std::size_t i = 0; i + 1 < engine::AudioCommandQueue::kCapacity; ++i) {
        ASSERT_TRUE(queue.Pop(taken));
        ASSERT_EQ(taken.voice, static_cast<engine::VoiceId>(i));
    }
    EXPECT_FALSE(queue.Pop(taken));
    EXPECT_TRUE(queue.Push(command));
}

}  // namespace
