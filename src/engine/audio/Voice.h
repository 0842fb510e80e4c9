#pragma once
// One clip playing: its place in the clip, its rate and its two channel gains.

#include "engine/audio/AudioCommand.h"

namespace engine {

class Voice {
public:
    bool active() const { return clip_ != nullptr; }
    VoiceId id() const { return id_; }
    AudioBus bus() const { return bus_; }
    bool gameTime() const { return gameTime_; }
    bool looping() const { return loop_; }
    // How far it has played, in clip samples; the oldest voice is the first to give way.
    double position() const { return position_; }

    void Start(VoiceId id, const PlayRequest& request);
    void Stop() { clip_ = nullptr; }
    // Adds `frames` stereo frames into `out`, the clip read at `rateScale` times the voice's
    // own rate (linear interpolation between samples), each sample times `gainScale`.
    void MixInto(float* out, int frames, float rateScale, float gainScale);

private:
    float SampleAt(double position) const;

    const AudioClip* clip_ = nullptr;
    VoiceId id_ = kNoVoice;
    AudioBus bus_ = AudioBus::Effects;
    double position_ = 0.0;
    float rate_ = 1.0f;
    float left_ = 0.0f;
    float right_ = 0.0f;
    bool loop_ = false;
    bool gameTime_ = true;
};

}  // namespace engine
