#pragma once
// The one format the mixer speaks: 48 kHz, clips mono float, the mix interleaved stereo float.

#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// Where a voice's gain comes from besides the master: one slider each.
enum class AudioBus { Effects = 0, Ambience = 1, Ui = 2 };
inline constexpr int kAudioBusCount = 3;

// A sound rendered once, played by any number of voices. It must outlive every voice that
// plays it, so clips belong to data that lives longer than the mixer.
struct AudioClip {
    std::vector<float> samples;  // mono, full scale is 1
    double seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

}  // namespace engine
