#pragma once
// A peak limiter on the stereo mix: the gain drops at once to keep every sample within the
// ceiling and recovers over the release time, so many sounds at once get quieter instead of
// clipping. Without look-ahead the attack bends the first peak's wave a little; that is
// heard far less than a clip.

namespace engine {

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;  // about -1 dB below full scale

    explicit Limiter(float releaseSeconds = 0.25f);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* interleaved, int frames);
    float gain() const { return gain_; }

private:
    float release_;  // share of the distance to the target closed per frame
    float gain_ = 1.0f;
};

}  // namespace engine
