/*
 * Builds clips of known samples in memory and measures the peaks of mixed output, so that a test
 * can work out the expected level by hand.
 */
#pragma once
// Clips and measures for the mixer's tests.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace audio_test {

// A full-scale square wave: the loudest thing a clip can hold.
inline engine::AudioClip SquareClip(int samples, int period = 100) {
    engine::AudioClip clip;
    clip.samples.resize(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        // Integer division gives the half-wave: at period 100, samples 0 to 49 are +1 and 50 to 99
        // are -1. A period below 2 would divide by zero.
        clip.samples[static_cast<std::size_t>(i)] = (i / (period / 2)) % 2 == 0 ? 1.0f : -1.0f;
    }
    return clip;
}

inline engine::AudioClip ConstantClip(int samples, float value) {
    engine::AudioClip clip;
    clip.samples.assign(static_cast<std::size_t>(samples), value);
    return clip;
}

struct Channels {
    float leftPeak = 0.0f;
    float rightPeak = 0.0f;
    float peak() const { return std::max(leftPeak, rightPeak); }
};

inline Channels Peaks(const std::vector<float>& interleaved, std::size_t firstFrame = 0,
                      std::size_t endFrame = static_cast<std::size_t>(-1)) {
    Channels channels;
    // The default endFrame is the largest size_t, so the minimum turns it into the buffer's frame
    // count.
    const std::size_t frames = std::min(endFrame, interleaved.size() / 2);
    for (std::size_t frame = firstFrame; frame < frames; ++frame) {
        channels.leftPeak = std::max(channels.leftPeak, std::fabs(interleaved[2 * frame]));
        channels.rightPeak = std::max(channels.rightPeak, std::fabs(interleaved[2 * frame + 1]));
    }
    return channels;
}

}  // namespace audio_test
