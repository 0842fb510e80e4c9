/*
 * Opens SDL's default playback device in the mixer's own float format and lets the device's
 * callback pull the samples. If the subsystem or the device fails, device_ stays 0, which is what
 * open() and the destructor go by.
 */
#include "app/SdlAudioOutput.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace app {
namespace {

constexpr int kCallbackFrames = 1024;  // about 21 ms: short enough to follow the game

}  // namespace

SdlAudioOutput::SdlAudioOutput(engine::AudioSystem& audio) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("sound: no audio device, playing silent (") + SDL_GetError() +
                          ")");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine::kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::kAudioChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlAudioOutput::Pull;
    wanted.userdata = this;
    // No changes allowed: SDL converts whatever the device wants from the mixer's format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        engine::Log::Info(std::string("sound: no audio device, playing silent (") + SDL_GetError() +
                          ")");
        // Undone here because the destructor quits the subsystem only when a device was opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audio_.SetOpen(true);
    // SDL opens devices paused, so no pull comes before SetOpen above.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        audio_.SetOpen(false);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // SDL gives the length in bytes, and a frame is one float per channel: with two channels, 8192
    // bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * engine::kAudioChannels);
    output.audio_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace app
