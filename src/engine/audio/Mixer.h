#pragma once
// The mix: a fixed set of voices summed into interleaved stereo float, each voice times its
// bus's gain and the master gain, then through the limiter. Everything it needs is made when
// it is constructed; Mix allocates nothing and takes the game thread's commands from a
// lock-free queue, so it may run on the audio device's own thread and never waits.
//
// Game-time voices follow the time scale the game last sent: the rate eases towards it over
// a few milliseconds (a pause is a quick tape stop, not a click), and near a standstill they
// fade out, so a paused game is silent but for ambience and UI.

#include <array>

#include "engine/audio/AudioCommandQueue.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Voice.h"

namespace engine {

class Mixer {
public:
    static constexpr int kVoiceCount = 64;

    // Game thread: false when the queue is full and the command was dropped.
    bool Send(const AudioCommand& command) { return commands_.Push(command); }
    std::size_t droppedCommands() const { return commands_.dropped(); }

    // Audio thread: writes `frames` interleaved stereo frames.
    void Mix(float* interleaved, int frames);

    int activeVoices() const;
    float limiterGain() const { return limiter_.gain(); }

private:
    static constexpr int kBlockFrames = 64;  // the time scale eases once per block

    void TakeCommands();
    void Apply(const AudioCommand& command);
    void StartVoice(const AudioCommand& command);
    Voice& FreeVoice();
    void MixBlock(float* out, int frames);

    AudioCommandQueue commands_;
    std::array<Voice, kVoiceCount> voices_{};
    std::array<float, kAudioBusCount> busGains_{1.0f, 1.0f, 1.0f};
    float masterGain_ = 1.0f;
    float timeScale_ = 1.0f;   // as the game sent it
    float heardScale_ = 1.0f;  // eased towards it
    Limiter limiter_;
};

}  // namespace engine
