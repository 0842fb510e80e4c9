// The window's sound on SDL's audio device: SDL's disk driver stands in for a sound card and
// pulls the mix on its own thread; a driver that cannot open leaves the game silent with one
// line in the log.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/SdlAudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/log/Log.h"
#include "engine/log/LogSink.h"
#include "support/TempFolder.h"

namespace {

// Collects log lines for as long as it lives. It takes itself off the log when destroyed, so that
// the log is not left with a pointer to a dead sink.
class LogLines : public engine::LogSink {
public:
    LogLines() { engine::Log::AddSink(this); }
    ~LogLines() override { engine::Log::RemoveSink(this); }
    void Write(engine::LogSeverity, std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Reads the file as raw floats. The device may still be writing it, so a sample cut off at the end
// is dropped: 10 bytes give 10 / 4 = 2 samples.
std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (!samples.empty()) {  // nothing written yet
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    }
    return samples;
}

bool HoldsSound(const std::filesystem::path& file) {
    const std::vector<float> samples = ReadFloats(file);
    return std::any_of(samples.begin(), samples.end(), [](float value) { return value != 0.0f; });
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a driver chosen here would otherwise carry
    // over into later tests.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::AudioSystem audio{host};
};

// SDL's disk driver writes what a sound card would be given: the clip, panned to the middle.
TEST_F(SdlAudioOutputTest, TheDevicePullsTheMixOnItsOwnThread) {
    testing_support::TempFolder temp;
    const std::filesystem::path file = temp.path() / "device.raw";
    // Both variables have to be set before the output is made, because SDL looks them up when it
    // opens the audio device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    engine::AudioClip clip;
    clip.samples.assign(engine::kAudioSampleRate, 0.25f);
    std::vector<float> heard;
    {
        // The inner scope ends the output, and with it the device, before the file is read for the
        // final check.
        app::SdlAudioOutput output(audio);
        ASSERT_TRUE(output.open()) << SDL_GetError();
        EXPECT_TRUE(audio.open());
        // Nothing in this test moves the manual clock on, so the voice is played apart from game
        // time.
        ASSERT_NE(audio.Play({.clip = &clip, .gameTime = false}), engine::kNoVoice);
        // The device's thread writes in its own time, so this polls for up to 300 × 10 ms = 3 s
        // and stops at the first sound.
        for (int wait = 0; wait < 300 && !HoldsSound(file); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_FALSE(audio.open()) << "closed with the device";
    const std::vector<float> samples = ReadFloats(file);
    const auto loud =
        std::find_if(samples.begin(), samples.end(), [](float value) { return value != 0.0f; });
    ASSERT_NE(loud, samples.end());
    // A clip panned to the middle goes to each side at √0.5 of its level, which keeps the power
    // equal: 0.25 × 0.7071 = 0.1768.
    EXPECT_NEAR(*loud, 0.25f * std::sqrt(0.5f), 1e-5f);
}

TEST_F(SdlAudioOutputTest, WithoutADeviceTheGameIsSilentAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Made before the output, so that a line logged while the device is being opened is caught.
    LogLines log;
    {
        app::SdlAudioOutput output(audio);
        EXPECT_FALSE(output.open());
        EXPECT_FALSE(audio.open());
    }
    // Counted after the output is gone, so closing it must not add a second line either.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("sound: no audio device, playing silent", 0), 0u) << log.lines[0];
}

}  // namespace
