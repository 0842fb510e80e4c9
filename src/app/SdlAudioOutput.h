#pragma once
// The window's sound: SDL's audio device pulls the session's mix on its own thread. Without
// a device (a server, CI, SDL_AUDIODRIVER=dummy failing to open) the game runs silent, as
// it would otherwise, after one information line. Closing the device (the destructor) stops
// the pulls, so destroy this before the audio service it pulls from.

#include <SDL.h>

namespace engine {
class AudioSystem;
}

namespace app {

class SdlAudioOutput {
public:
    explicit SdlAudioOutput(engine::AudioSystem& audio);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool open() const { return device_ != 0; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    engine::AudioSystem& audio_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace app
