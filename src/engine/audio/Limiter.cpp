#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {

Limiter::Limiter(float releaseSeconds)
    : release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * kAudioSampleRate))) {}

void Limiter::Process(float* interleaved, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        float* sample = interleaved + static_cast<std::ptrdiff_t>(frame) * kAudioChannels;
        // A sample that is not a number would poison the gain for good.
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            if (!std::isfinite(sample[channel])) {
                sample[channel] = 0.0f;
            }
        }
        const float peak = std::max(std::fabs(sample[0]), std::fabs(sample[1]));
        const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        // The clamp only catches the rounding of ceiling / peak * peak.
        sample[0] = std::clamp(sample[0] * gain_, -kCeiling, kCeiling);
        sample[1] = std::clamp(sample[1] * gain_, -kCeiling, kCeiling);
    }
}

}  // namespace engine
