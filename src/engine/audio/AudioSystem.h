#pragma once
// The sound service of a scene host: game code starts clips on buses and sets the buses'
// gains; the service passes each request to the mixer through its lock-free queue and, at the
// end of every frame, the host's time scale, so game-time voices pause and slow with the game.
//
// Who pulls the mix decides where it goes: the window's audio device pulls it on its own
// thread, the screenshot command pulls one frame's worth after each frame into a WAV file.
// While nothing pulls (no device: a server, CI, tests) the service is closed: requests are
// dropped at once and the game runs silent, exactly as it would with sound.

#include "engine/audio/Mixer.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class SceneHost;

class AudioSystem final : public FrameSystem {
public:
    explicit AudioSystem(SceneHost& host);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The service of the newest live host that has one, else null.
    static AudioSystem* Current();

    // Opened by whatever pulls the mix; requests made while closed are dropped.
    void SetOpen(bool open);
    bool open() const { return open_; }

    // kNoVoice when closed or when the queue is full.
    VoiceId Play(const PlayRequest& request);
    void Stop(VoiceId voice);
    void StopAll();
    void SetBusGain(AudioBus bus, float gain);
    void SetMasterGain(float gain);

    // For the puller only (audio thread or, without a device, the game thread).
    void Mix(float* interleaved, int frames) { mixer_.Mix(interleaved, frames); }
    const Mixer& mixer() const { return mixer_; }

    void EndFrame() override;

private:
    bool Send(const AudioCommand& command);

    SceneHost& host_;
    Mixer mixer_;
    bool open_ = false;
    VoiceId lastVoice_ = kNoVoice;
    float sentTimeScale_ = 1.0f;
};

}  // namespace engine
