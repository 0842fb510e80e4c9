/*
 * Plays one clip into a stereo buffer. Start fixes the rate and the two channel gains once;
 * MixInto then carries a fractional position through the samples from call to call and adds to
 * what the buffer holds. A null clip pointer is the idle state, reached by a Start with nothing to
 * play or by the end of an unlooped clip. MixInto reads the clip without checking for that state,
 * so it needs an active voice.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Voice::Start(VoiceId id, const PlayRequest& request) {
    if (request.clip == nullptr || request.clip->samples.empty()) {
        clip_ = nullptr;
        return;
    }
    clip_ = request.clip;
    id_ = id;
    bus_ = request.bus;
    position_ = 0.0;
    rate_ = std::clamp(request.pitch, 0.05f, 8.0f);
    loop_ = request.loop;
    gameTime_ = request.gameTime;
    // Equal power: a sound in the middle is as loud as one at either side.
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    // Maps pan -1..1 to 0..pi/2, where the squares of cosine and sine add up to 1: pan 0 gives
    // pi/4, about 0.707 on each side.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
    const float gain = std::max(request.gain, 0.0f);
    // Hard left or right leaves the other side quite silent, not at a rounding error of it.
    left_ = pan >= 1.0f ? 0.0f : gain * std::cos(angle);
    right_ = pan <= -1.0f ? 0.0f : gain * std::sin(angle);
}

float Voice::SampleAt(double position) const {
    const std::vector<float>& samples = clip_->samples;
    const std::size_t size = samples.size();
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float first = samples[index];
    std::size_t nextIndex = index + 1;
    if (nextIndex >= size) {
        if (!loop_) {
            // Past the last sample there is only silence to interpolate to: at fraction 0.25 this
            // gives 0.75 of it.
            return first * (1.0f - fraction);
        }
        nextIndex = 0;
    }
    return first + (samples[nextIndex] - first) * fraction;
}

void Voice::MixInto(float* out, int frames, float rateScale, float gainScale) {
    const double size = static_cast<double>(clip_->samples.size());
    const double step = static_cast<double>(rate_) * rateScale;
    const float left = left_ * gainScale;
    const float right = right_ * gainScale;
    for (int frame = 0; frame < frames; ++frame) {
        if (position_ >= size) {
            if (!loop_) {
                Stop();
                return;
            }
            // The remainder keeps the loop in phase: in a clip of 100 samples, 101.5 goes on at
            // 1.5. It also holds for a step longer than the clip.
            position_ = std::fmod(position_, size);
        }
        const float sample = SampleAt(position_);
        out[2 * frame] += sample * left;
        out[2 * frame + 1] += sample * right;
        position_ += step;
    }
}

}  // namespace engine
